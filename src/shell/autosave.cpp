#include "shell/autosave.h"

#include <string_view>

#include "shell/ads.h"

namespace qv {

namespace {

// HitClip is stored but never read back as it stands: Continue derives it from TopCount. It
// goes true one timer step before TopCount when a close-up opens, and calling for a save of
// its own would make two saves of one opening.
constexpr bool callsForSave(std::string_view field) { return field != "HitClip"; }

}  // namespace

void Autosave::afterTick() {
    const bool inputOn = ads_.inputOn();
    const bool stretchRan = !inputOn && !inputWasOn_;
    inputWasOn_ = inputOn;
    if (!ads_.once || stretchRan || !progressChanged()) return;
    ads_.saveFun();
}

void Autosave::saved() {
    lastVar_ = ads_.var;
    lastInventory_ = ads_.array;
}

bool Autosave::progressChanged() const {
    const MyVar& now = ads_.var;
#define QV_CHANGED(kind, name, def, stored) \
    if (stored && callsForSave(#name) && !(now.name == lastVar_.name)) return true;
    QV_MYVAR_FIELDS(QV_CHANGED)
#undef QV_CHANGED
    return ads_.array != lastInventory_;
}

}  // namespace qv
