#include "play/input_switch.h"

#include "play/play.h"

namespace qv {

void InputSwitch::DisabledFunc() {
    wanted_ = false;
    apply();
}

void InputSwitch::EnabledFunc() {
    wanted_ = true;
    apply();
}

void InputSwitch::setDialogOpen(bool open) {
    dialogOpen_ = open;
    apply();
}

void InputSwitch::apply() {
    // The dialog covers the stage, so only its buttons take touches while it is open.
    Clip* root = play_.root();
    if (!root) return;
    const bool on = wanted_ || dialogOpen_;
    root->setTouchable(on);
    root->setChildrenTouchable(on);
}

bool InputSwitch::inputOn() const {
    Clip* root = play_.root();
    return root && root->touchable() && root->childrenTouchable();
}

}  // namespace qv
