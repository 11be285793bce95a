/*
 * Runs one tile puzzle as a small state machine: temp_ holds the selected cell, and second_ stays
 * non-zero from the start of an exchange until moveDone() clears it. arm() records each cell's
 * home and routes its clicks to touch(), which selects, drops the selection or hands the pair to
 * startExchange(). That starts two tweens sharing one callback, and moveDone() acts on the second
 * call. Clips change places only for the length of the move; what is traded for good is their
 * frame numbers, so cell numbers and neighbour lists stay valid.
 */
#include "play/tile_exchange.h"

#include <algorithm>

#include "engine/stage.h"

namespace qv {

std::shared_ptr<TileExchange> TileExchange::attach(Clip& host, TileRules rules, Hooks hooks) {
    // Shared ownership is required: without it weak_from_this() would be empty and clicks and
    // finished moves would be ignored.
    auto t = std::make_shared<TileExchange>(host, std::move(rules), std::move(hooks));
    host.setBehaviour(t);
    return t;
}

TileExchange::TileExchange(Clip& host, TileRules rules, Hooks hooks)
    : host_(host.weak_from_this()), rules_(std::move(rules)), hooks_(std::move(hooks)) {}

Clip* TileExchange::cell(int k) const {
    ClipPtr h = host_.lock();
    return h && k >= 1 && k <= cells() ? h->child(rules_.cellPrefix + std::to_string(k)) : nullptr;
}

int TileExchange::picture(int k) const {
    Clip* c = cell(k);
    return c ? c->currentFrame() : 0;
}

bool TileExchange::shows(const std::vector<int>& pictures) const {
    // With {0, 2}, cell 1 is ignored and cell 2 must be on frame 2; an empty list passes.
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i] != 0 && picture(static_cast<int>(i) + 1) != pictures[i]) return false;
    return true;
}

bool TileExchange::isNeighbour(int of, int k) const {
    if (of < 1 || of > static_cast<int>(rules_.neighbours.size())) return false;
    const auto& n = rules_.neighbours[of - 1];
    return std::find(n.begin(), n.end(), k) != n.end();
}

bool TileExchange::hasEmptyNeighbour(int k) const {
    if (k < 1 || k > static_cast<int>(rules_.neighbours.size())) return false;
    const auto& n = rules_.neighbours[k - 1];
    // Meaningful only with a non-zero gap, since a missing neighbour reads as picture 0 and would
    // match gap 0.
    return std::any_of(n.begin(), n.end(), [&](int j) { return picture(j) == rules_.gap; });
}

void TileExchange::arm() {
    temp_ = second_ = correctCount_ = 0;
    std::weak_ptr<TileExchange> self = weak_from_this();
    for (int k = 1; k <= cells(); ++k) {
        Clip* c = cell(k);
        if (!c) continue;
        c->showFrame(rules_.start[k - 1]);
        c->var("num") = static_cast<double>(k);
        // Home is where the cell stands at this moment, so arm only while the cells are at rest.
        c->var("dx") = c->x();
        c->var("dy") = c->y();
        c->var("select") = false;
        c->setFilters({});
        c->setHandCursor(true);
        c->on(TouchEvent::Click, "fun1", [self, k](Clip&, const Touch&) {
            if (auto t = self.lock()) t->touch(k);
        });
    }
}

void TileExchange::disarm() {
    for (int k = 1; k <= cells(); ++k)
        if (Clip* c = cell(k)) {
            c->off(TouchEvent::Click, "fun1");
            c->setHandCursor(false);
        }
}

void TileExchange::select(int k) {
    Clip* c = cell(k);
    if (!c) return;
    c->var("select") = true;
    c->setFilters({rules_.glow});
}

void TileExchange::dropSelection() {
    temp_ = 0;
    for (int k = 1; k <= cells(); ++k)
        if (Clip* c = cell(k)) {
            c->var("select") = false;
            c->setFilters({});
        }
}

void TileExchange::touch(int k) {
    if (moving() || !cell(k)) return;
    const bool slide = rules_.gap != 0;
    if (temp_ == 0) {
        if (slide && (picture(k) == rules_.gap || !hasEmptyNeighbour(k))) return;
        temp_ = k;
        select(k);
        return;
    }
    if (slide && picture(k) != rules_.gap) {
        dropSelection();  // another picture, or the selected one again
        return;
    }
    // With neighbours {2, 3} for cell 1, touching 4 while 1 is selected changes nothing and keeps
    // the glow.
    if (isNeighbour(temp_, k)) startExchange(k);
}

void TileExchange::startExchange(int k) {
    second_ = k;
    select(k);
    Clip* a = cell(temp_);
    Clip* b = cell(second_);
    a->var("fm") = static_cast<double>(a->currentFrame());
    b->var("fm") = static_cast<double>(b->currentFrame());
    if (hooks_.inputOff) hooks_.inputOff();
    std::weak_ptr<TileExchange> self = weak_from_this();
    auto done = [self] {
        if (auto t = self.lock()) t->moveDone();
    };
    Stage* stage = a->stage();
    stage->tween(a, TweenTarget{.x = b->numVar("dx"), .y = b->numVar("dy")}, rules_.moveMs, Easing::Default, done);
    stage->tween(b, TweenTarget{.x = a->numVar("dx"), .y = a->numVar("dy")}, rules_.moveMs, Easing::Default, done);
}

void TileExchange::moveDone() {
    // The first finished tween only counts; acting then would cut the other move short.
    if (++correctCount_ < 2) return;
    Clip* a = cell(temp_);
    Clip* b = cell(second_);
    if (!a || !b) return;
    for (Clip* c : {a, b}) {
        // Going home and swapping frames together leaves the picture unchanged: if a showed 3 and
        // b showed 1, a now shows 1 where b's tile has just arrived.
        c->setPosition(c->numVar("dx"), c->numVar("dy"));
        c->setFilters({});
        c->var("select") = false;
    }
    const int fromA = static_cast<int>(a->numVar("fm"));
    const int fromB = static_cast<int>(b->numVar("fm"));
    a->showFrame(fromB);
    b->showFrame(fromA);
    // State is cleared before the hooks run, so they see moving() as false; exchanged comes last,
    // so it can turn input off again.
    temp_ = second_ = correctCount_ = 0;
    if (hooks_.inputOn) hooks_.inputOn();
    if (hooks_.exchanged) hooks_.exchanged();
}

}  // namespace qv
