// Moving between the four rooms with the arrows. The way right out of each of the first
// three rooms opens with that room's key puzzle; room four is the last.
#include "shell/ads.h"

namespace qv {

void Ads::setArrows() {
    const std::string room = root_->currentLabel();
    for (const char* name : {"Up_btn", "Down_btn"})
        if (Clip* c = rootChild(name)) c->setVisible(false);
    Clip* left = rootChild("Left_btn");
    Clip* right = rootChild("Right_btn");
    if (left) left->setVisible(room != "main");
    // Room four is the last: like the left arrow of room one, its right arrow leads nowhere
    // and stands neither shown nor armed.
    bool rightOpen = (room == "main" && var.all_wood_hitted) || (room == "f1" && var.key_hitted1) ||
                     (room == "f2" && var.piece_hitted2);
    if (right) right->setVisible(rightOpen);
    // Armed under their keys: arming again changes nothing, so one touch moves one room; a
    // hidden arrow is disarmed.
    auto arm = [this](Clip* arrow, const char* key, void (Ads::*fn)()) {
        if (!arrow) return;
        if (arrow->visible()) button(arrow, TouchEvent::Press, key, [this, fn] { (this->*fn)(); });
        else unbutton(arrow, TouchEvent::Press, key);
    };
    arm(left, "Left_btnFun", &Ads::Left_btnFun);
    arm(right, "Right_btnFun", &Ads::Right_btnFun);
}

namespace {
// The rooms from left to right.
const char* const kRooms[] = {"main", "f1", "f2", "f3"};
}  // namespace

void Ads::moveRoom(int step) {
    playSound("button");
    prev();
    const std::string room = root_->currentLabel();
    for (int i = 0; i < 4; ++i)
        if (room == kRooms[i] && i + step >= 0 && i + step < 4) {
            root_->showFrame(kRooms[i + step]);
            return;
        }
}

void Ads::Right_btnFun() { moveRoom(+1); }
void Ads::Left_btnFun() { moveRoom(-1); }

void Ads::Up_btnFun() {
    playSound("button");
    prev();
}

void Ads::Down_btnFun() {
    playSound("button");
    prev();
}

}  // namespace qv
