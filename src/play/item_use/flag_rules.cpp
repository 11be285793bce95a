/*
 * Builds conditions on the game-state record and applies them to clips. Each condition wraps a
 * test that reads the record when it is called, so a rule built once follows later changes of the
 * flags.
 */
#include "play/item_use/flag_rules.h"

#include <algorithm>

namespace qv::item_use {

Cond::Cond(Flag flag) : test_([flag](const MyVar& v) { return v.*flag; }) {}

Cond::Cond(std::function<bool(const MyVar&)> test) : test_(std::move(test)) {}

// The flags are copied into a vector because an initializer list's array does not outlive the
// call, while the condition does.
Cond allOf(std::initializer_list<Flag> flags) {
    return Cond([list = std::vector<Flag>(flags)](const MyVar& v) { return allSet(v, list); });
}

// With no flags this never holds, whereas allOf with none always does.
Cond anyOf(std::initializer_list<Flag> flags) {
    return Cond([list = std::vector<Flag>(flags)](const MyVar& v) {
        return std::any_of(list.begin(), list.end(), [&](Flag f) { return v.*f; });
    });
}

Cond notSet(Flag flag) {
    return Cond([flag](const MyVar& v) { return !(v.*flag); });
}

bool allSet(const MyVar& v, const std::vector<Flag>& flags) {
    return std::all_of(flags.begin(), flags.end(), [&](Flag f) { return v.*f; });
}

// Order matters: if the second and third conditions both hold, the second jump is taken and the
// third is not tested.
bool takeJump(Clip& self, const MyVar& v, const std::vector<Jump>& jumps) {
    for (const Jump& j : jumps) {
        if (!j.when(v)) continue;
        self.showFrame(j.to);
        return true;
    }
    return false;
}

ChildRule hideWhen(std::string child, Cond when) {
    return {std::move(child), std::move(when), ChildRule::Effect::Hide, 0};
}

ChildRule shownWhen(std::string child, Cond when) {
    return {std::move(child), std::move(when), ChildRule::Effect::ShowExactly, 0};
}

ChildRule frameWhen(std::string child, Cond when, int frame) {
    return {std::move(child), std::move(when), ChildRule::Effect::ShowFrame, frame};
}

// Rules run in order, so a later rule for the same child can override an earlier one. Hide and
// ShowFrame do nothing when their condition fails; ShowExactly sets the visibility either way.
void applyRules(Clip& self, const MyVar& v, const std::vector<ChildRule>& rules) {
    for (const ChildRule& r : rules) {
        Clip* c = self.child(r.child);
        if (!c) continue;
        const bool holds = r.when(v);
        switch (r.effect) {
            case ChildRule::Effect::Hide:
                if (holds) {
                    c->setVisible(false);
                    c->setHandCursor(false);
                }
                break;
            case ChildRule::Effect::ShowExactly:
                c->setVisible(holds);
                break;
            case ChildRule::Effect::ShowFrame:
                if (holds) c->showFrame(r.frame);
                break;
        }
    }
}

}  // namespace qv::item_use
