/*
 * Makes steps with which one clip starts its siblings or parent, and assembles from them the
 * resting, hand-off and final frames of a link. A missing parent or sibling is passed over
 * silently.
 */
#include "play/item_use/chain.h"

#include "play/play.h"

namespace qv::item_use {

Step siblingsPlayFrom(std::vector<std::string> names, FrameRef frame) {
    return [names = std::move(names), frame = std::move(frame)](Clip& self) {
        Clip* p = self.parent();
        if (!p) return;
        for (const std::string& n : names)
            if (Clip* c = p->child(n)) c->playFrom(frame);
    };
}

Step parentPlaysFrom(FrameRef frame) {
    return [frame = std::move(frame)](Clip& self) {
        if (Clip* p = self.parent()) p->playFrom(frame);
    };
}

void addChainLink(FramePlan& plan, Play& play, const ChainLinkRow& row) {
    plan.stopAt(1);
    // The result of the jump is ignored, because this step has nothing left to do either way.
    if (!row.resume.empty())
        plan.at(1, [&play, resume = row.resume](Clip& self) { takeJump(self, play.var, resume); });
    if (given(row.handOff) && row.next) plan.at(row.handOff, row.next);
    if (given(row.end)) plan.stopAt(row.end);
}

void bindChainLink(Stage& stage, Play& play, const ChainLinkRow& row) { bindForm(stage, play, row, &addChainLink); }

}  // namespace qv::item_use
