// The two boxes in the chest behind m10. The carrot box `Symbol78_643` has four pegs, the ham
// targets: the ham (item 42) strikes each once, in any order, and stays in the strip until
// the fourth strike; then the box opens (2..13) and offers the carrot on "s1". The paper box
// `Symbol79_654`, a part of the close-up that the player zooms into, has five slots, one for
// each paper (items 53 to 57); the fifth opens it (3..15) and the hammer lies in it on "s1".
#include "play/item_use/bare_touch.h"
#include "play/item_use/group_target.h"
#include "play/item_use/several_items_target.h"
#include "play/item_use/state_display.h"
#include "play/item_use/zoomable_part.h"
#include "rooms/room_three/room_three.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindCarrotAndPaperBoxes(Stage& stage, Play& play) {
    const std::vector<Flag> hams = {&MyVar::ham_hitted1, &MyVar::ham_hitted2, &MyVar::ham_hitted3, &MyVar::ham_hitted4};
    const std::pair<const char*, Flag> targets[] = {{"Symbol225_645", &MyVar::ham_hitted1},
                                                    {"fsfg_649", &MyVar::ham_hitted2},
                                                    {"gdfgfdg_651", &MyVar::ham_hitted3},
                                                    {"ergdhf_650", &MyVar::ham_hitted4}};
    for (auto [cls, flag] : targets)
        bindGroupTarget(stage, play,
                        {.className = cls, .item = 42, .used = flag, .group = hams, .anim = {2, 25, 26},
                         .whenGroupDone = parentPlaysFrom(2)});

    FramePlan carrot("Symbol78_643");
    carrot.stopAt(1).at(1, [&play, hams](Clip& self) {
        if (allSet(play.var, hams)) self.showFrame("s1");
    });
    addAnimation(carrot, play, {2, 13, "s1"});
    addRewardFrame(carrot, play, "s1", {"sk", 20, &MyVar::carrot_taken});
    carrot.bind(stage);

    const std::vector<Piece> papers = {{53, &MyVar::pap_hitted1, "b1"},
                                       {54, &MyVar::pap_hitted2, "b2"},
                                       {55, &MyVar::pap_hitted3, "b3"},
                                       {56, &MyVar::pap_hitted4, "b4"},
                                       {57, &MyVar::pap_hitted5, "b5"}};
    FramePlan paper("Symbol79_654");
    addZoomablePart(paper, play, {.zoomedIn = {2}, .zoomedOut = {1, "s1"}});
    addBareTouch(paper, play, {.frame = 1, .then = GoTo::show(2), .resume = {{&MyVar::papers_set, "s1"}}});
    std::vector<ChildRule> filled;
    for (const Piece& p : papers) filled.push_back(frameWhen(p.slot, p.placed));
    addPictureRules(paper, play, {1, filled});
    addSeveralItemsTarget(paper, play,
                          {.frame = 2,
                           .pieces = papers,
                           .allSet = &MyVar::papers_set,
                           .whenAllSet = GoTo::playFrom(3),
                           .resume = {{&MyVar::papers_set, "s1"}},
                           .anim = {3, 15, "s1"},
                           .reward = {"sk", 32, &MyVar::hammer_taken}});
    paper.bind(stage);
}

}  // namespace qv
