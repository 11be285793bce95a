#pragma once
// Conditions on the flags of the game-state record, and the rules built on them that the
// item-use forms apply when a frame is entered: jumps to a later frame, and pictures hidden,
// shown or moved to another frame by the flags.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "state/my_var.h"

namespace qv::item_use {

// A flag of the record, named as a pointer to member (`&MyVar::jar_hitted`).
using Flag = bool MyVar::*;

// A condition on the record. The default holds always; a flag holds when it is set.
class Cond {
public:
    Cond() = default;
    Cond(Flag flag);                                       // NOLINT: implicit on purpose
    Cond(std::function<bool(const MyVar&)> test);          // NOLINT
    bool operator()(const MyVar& v) const { return !test_ || test_(v); }

private:
    std::function<bool(const MyVar&)> test_;
};

Cond allOf(std::initializer_list<Flag> flags);
Cond anyOf(std::initializer_list<Flag> flags);
Cond notSet(Flag flag);
bool allSet(const MyVar& v, const std::vector<Flag>& flags);

// When the condition holds, the clip shows that frame.
struct Jump {
    Cond when;
    FrameRef to;
};
// Takes the first jump whose condition holds; returns whether one was taken.
bool takeJump(Clip& self, const MyVar& v, const std::vector<Jump>& jumps);

// What a rule does to a picture (a child of the clip).
struct ChildRule {
    enum class Effect { Hide, ShowExactly, ShowFrame };
    std::string child;
    Cond when;
    Effect effect = Effect::Hide;
    int frame = 2;
};
// Hidden (and without a hand cursor) when the condition holds.
ChildRule hideWhen(std::string child, Cond when);
// Visible exactly when the condition holds.
ChildRule shownWhen(std::string child, Cond when);
// Shows that frame when the condition holds (slot displays: 2 = filled).
ChildRule frameWhen(std::string child, Cond when, int frame = 2);

void applyRules(Clip& self, const MyVar& v, const std::vector<ChildRule>& rules);

}  // namespace qv::item_use
