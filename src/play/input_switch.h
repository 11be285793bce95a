#pragma once
// Touch input on and off for the whole game (`DisabledFunc`, `EnabledFunc`): animations that
// must not be interrupted run with it off. There is no nesting count. While a dialog that
// must stay answerable is open, input stays on; what was asked for meanwhile holds again once
// it closes.
namespace qv {

class Play;

class InputSwitch {
public:
    explicit InputSwitch(Play& play) : play_(play) {}

    void DisabledFunc();
    void EnabledFunc();
    void setDialogOpen(bool open);
    bool dialogOpen() const { return dialogOpen_; }
    // Touch input is on for the whole game (no input-off stretch runs).
    bool inputOn() const;

private:
    void apply();

    Play& play_;
    bool wanted_ = true;       // as DisabledFunc and EnabledFunc last set it
    bool dialogOpen_ = false;  // a dialog covers the stage and takes its touches
};

}  // namespace qv
