// The flower and tile puzzle `Symbol43_167`, behind hotspot m2 of room one. Stage 1 (frame 1):
// the blue flower, the violet and the rose go on the stand, in any order. Stage 2 (frame 2):
// four picture tiles in the ring m1-m2-m4-m3, scrambled 3, 1, 4, 2 at every opening, sorted
// by exchanging ring neighbours; the order is accepted only once the flower clue of room two
// has been seen. The solved animation (3..17, input off) ends on "s1" with the crown.
#include "play/item_use/pickup.h"
#include "play/item_use/several_items_target.h"
#include "play/tile_exchange.h"
#include "rooms/room_one/room_one.h"
#include "shell/ads.h"

namespace qv {

using namespace item_use;

namespace {

TileRules flowerTiles() {
    TileRules r;
    r.start = {3, 1, 4, 2};
    r.neighbours = {{2, 3}, {1, 4}, {1, 4}, {3, 2}};
    return r;
}

// The tile stage (frame 2): the hint only with the clue; the tiles set up and armed.
void tileStage(Ads& ads, Clip& self) {
    if (Clip* hh = self.child("hh")) hh->setVisible(ads.var.flowers_seen);
    if (ads.var.flowers_used) {
        self.showFrame("s1");
        return;
    }
    ClipRef ref = self.weak_from_this();
    auto exchange = TileExchange::attach(
        self, flowerTiles(),
        {.inputOff = [&ads] { ads.DisabledFunc(); },
         .inputOn = [&ads] { ads.EnabledFunc(); },
         .exchanged = [&ads, ref] {
             // checkFun: each tile shows its own picture, and the clue has been seen.
             ClipPtr host = ref.lock();
             TileExchange* t = host ? host->behaviour<TileExchange>() : nullptr;
             if (!t || !t->shows({1, 2, 3, 4}) || !ads.var.flowers_seen) return;
             ads.var.flowers_used = true;
             t->disarm();
             host->playFrom(3);
         }});
    exchange->arm();
}

}  // namespace

void bindFlowerTilePuzzle(Stage& stage, Ads& ads) {
    FramePlan puzzle("Symbol43_167");
    addSeveralItemsTarget(puzzle, ads,
                          {.frame = 1,
                           .pieces = {{1, &MyVar::blue_hitted, "b1"}, {2, &MyVar::violet_hitted, "b2"}, {3, &MyVar::rose_hitted, "b3"}},
                           .allSet = &MyVar::lotus_hitted,
                           .whenAllSet = GoTo::show(2),
                           .resume = {{&MyVar::flowers_used, "s1"}, {&MyVar::lotus_hitted, 2}}});
    for (int k = 1; k <= 4; ++k) puzzle.usesChild("m" + std::to_string(k));
    puzzle.usesChild("hh");
    puzzle.stopAt(2).at(2, [&ads](Clip& self) { tileStage(ads, self); });
    addAnimation(puzzle, ads, {3, 17, "s1"});
    addRewardFrame(puzzle, ads, "s1", {"sk", 4, &MyVar::crown_taken});
    puzzle.bind(stage);
}

}  // namespace qv
