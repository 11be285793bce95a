#include "play/navigation.h"

#include "play/button.h"
#include "play/play.h"

namespace qv {

const RoomPlace* Navigation::roomAt(int frame) const {
    for (const RoomPlace& r : rooms_)
        if (r.frame == frame) return &r;
    return nullptr;
}

std::vector<int> Navigation::frames() const {
    std::vector<int> out;
    for (const RoomPlace& r : rooms_) out.push_back(r.frame);
    return out;
}

int Navigation::currentIndex() const {
    Clip* root = play_.root();
    if (!root) return -1;
    const int frame = root->currentFrame();
    for (size_t i = 0; i < rooms_.size(); ++i)
        if (rooms_[i].frame == frame) return static_cast<int>(i);
    return -1;
}

void Navigation::hideArrows() {
    for (const char* name : {"Left_btn", "Right_btn"})
        if (Clip* c = play_.rootChild(name)) c->setVisible(false);
}

void Navigation::setArrows() {
    const int i = currentIndex();
    for (const char* name : {"Up_btn", "Down_btn"})
        if (Clip* c = play_.rootChild(name)) c->setVisible(false);
    Clip* left = play_.rootChild("Left_btn");
    Clip* right = play_.rootChild("Right_btn");
    if (left) left->setVisible(i > 0);
    // The last room's right arrow leads nowhere: like the first room's left one, it stands
    // neither shown nor armed.
    const bool last = i + 1 >= static_cast<int>(rooms_.size());
    const bool rightOpen = i >= 0 && !last && (!rooms_[i].wayOn || play_.var.*rooms_[i].wayOn);
    if (right) right->setVisible(rightOpen);
    // Armed under their keys: arming again changes nothing, so one touch moves one room; a
    // hidden arrow is disarmed.
    auto arm = [this](Clip* arrow, const char* key, int step) {
        if (!arrow) return;
        if (arrow->visible()) armButton(arrow, TouchEvent::Press, key, [this, step] { moveRoom(step); });
        else disarmButton(arrow, TouchEvent::Press, key);
    };
    arm(left, "Left_btnFun", -1);
    arm(right, "Right_btnFun", +1);
}

void Navigation::buildRoom() {
    const int i = currentIndex();
    Clip* holder = play_.rootChild("holder");
    if (i < 0 || !holder) return;
    if (Clip* old = holder->child("dor")) holder->removeChild(old);
    play_.stage().buildInto(*holder, 0, rooms_[i].roomClass, "dor");
    // The rooms beside this one are the next a player can walk into.
    std::vector<std::string> beside;
    for (int j : {i - 1, i + 1})
        if (j >= 0 && j < static_cast<int>(rooms_.size())) beside.push_back(rooms_[j].roomClass);
    play_.stage().prepareAhead(std::move(beside));
}

void Navigation::moveRoom(int step) {
    play_.sound("button");
    play_.inventory.prev();
    const int i = currentIndex();
    if (i < 0 || i + step < 0 || i + step >= static_cast<int>(rooms_.size())) return;
    play_.root()->showFrame(rooms_[i + step].frame);
}

void Navigation::showNext() {
    const int i = currentIndex();
    if (i >= 0 && i + 1 < static_cast<int>(rooms_.size())) play_.root()->showFrame(rooms_[i + 1].frame);
}

}  // namespace qv
