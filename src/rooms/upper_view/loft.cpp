// The loft behind room three's hotspot m8: the holder `Symbol21_579` (the hatch, and open the
// view with its own back button `dd_btn`), the view `Symbol387_580` with three chests as its
// hotspots, and the chests themselves, each a dial lock whose close-up is its frame 2.
#include "play/hotspot_room.h"
#include "play/item_use/bare_touch.h"
#include "play/item_use/state_display.h"
#include "rooms/upper_view/upper_view.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

void bindLoft(Stage& stage, Play& play) {
    static const RoomRow view{"Symbol387_580",
                              {{1, [](const MyVar& v) { return v.mask_used; }, nullptr},
                               {2, [](const MyVar& v) { return v.shape_used; }, nullptr},
                               {3, [](const MyVar& v) { return v.luke_used; }, nullptr}},
                              nullptr,
                              true};
    bindRoom(stage, play, view);
    bindInnerHolder(stage, play, "Symbol21_579", 2);

    const auto& rows = upperViewDialLocks();
    // The shape chest takes the photo out of the strip as it opens, the luke chest the paper.
    const std::function<void()> onSolve[] = {{}, [&play] { play.inventory.removeItem(45); }, [&play] { play.inventory.removeItem(61); }};
    for (int k = 0; k < 3; ++k) {
        DialLockRow row = rows[k];
        row.onSolve = onSolve[k];
        // The opened chest hands the close-up back to the view, which stays open.
        row.afterOpening = [](Clip& self) {
            if (HotspotRoom* loft = HotspotRoom::of(self)) loft->endFun1();
        };
        FramePlan chest(row.className);
        addBareTouch(chest, play, {.then = GoTo::show(2), .resume = {{row.solved, 18}}});
        addDialLock(chest, play, row);
        chest.bind(stage);
    }
    // The dials rest on the picture they show.
    for (const char* dial : {"UVDial9", "UVDial10", "UVShapeDial"}) bindStateDisplay(stage, play, {.className = dial});
}

}  // namespace qv
