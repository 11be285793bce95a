#pragma once
// The play context: what a room, a close-up or an item-use form needs of the game and no more
// (the stage, the game-state record, the inventory, the navigation between rooms, the input
// switch, the button sounds and the calls the escape makes). The shell holds one and hands
// it to the rooms; nothing here knows the shell or any room.
#include <functional>
#include <string>
#include <vector>

#include "engine/stage.h"
#include "play/input_switch.h"
#include "play/item_use/bound_values.h"
#include "play/inventory.h"
#include "play/navigation.h"
#include "state/my_var.h"

namespace qv {

// What the escape tells the game around it.
struct EscapeCalls {
    std::function<void()> advertDue;   // the ending's animation reached its advert
    std::function<void()> relayed;     // the ending relays to the final screen
    std::function<void()> finished;    // a game continued after the escape: on to the final screen
};

class Play {
public:
    // The record and the inventory list belong to the holder and outlive the play.
    Play(Stage& stage, MyVar& var, std::vector<int>& itemList);
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    Stage& stage() { return stage_; }
    // The root clip, set when it is built; rooms reach the root's children through it.
    void setRoot(Clip* root) { root_ = root; }
    Clip* root() const { return root_; }
    Clip* rootChild(const std::string& name) const { return root_ ? root_->child(name) : nullptr; }

    // A button sound ("button", "object"); the holder decides whether it sounds.
    void sound(const std::string& name) const {
        if (sound_) sound_(name);
    }
    void setSound(std::function<void(const std::string&)> fn) { sound_ = std::move(fn); }

    MyVar& var;
    InputSwitch input;
    Inventory inventory;
    Navigation navigation;
    EscapeCalls escape;
    item_use::BoundValues bound;  // what the forms were bound with, for the hint book

private:
    Stage& stage_;
    Clip* root_ = nullptr;
    std::function<void(const std::string&)> sound_;
};

}  // namespace qv
