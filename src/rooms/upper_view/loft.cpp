// The loft behind room three's hotspot m8: the holder `Symbol21_579` (the hatch, and open the
// view with its own back button `dd_btn`), the view `Symbol387_580` with three chests as its
// hotspots, and the chests themselves, each a dial lock whose close-up is its frame 2.
#include "play/hotspot_room.h"
#include "play/item_use/bare_touch.h"
#include "play/item_use/state_display.h"
#include "play/item_use/zoomable_part.h"
#include "rooms/upper_view/upper_view.h"
#include "play/play.h"

namespace qv {

using namespace item_use;

namespace {
constexpr const char* kHint = "hh";
}  // namespace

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
        // Once a chest's own hint button shows in its close-up, it replaces the loft's, which
        // stood just above it; back in the view the loft's shows again.
        chest.at(row.frame, [](Clip& self) {
            Clip* own = self.child(kHint);
            Clip* loft = holderButton(self, kHint);
            if (own && loft && own->visible()) loft->setVisible(false);
        });
        for (const FrameRef& back : {FrameRef{1}, FrameRef{18}})
            chest.at(back, [](Clip& self) {
                if (Clip* loft = holderButton(self, kHint)) loft->setVisible(true);
            });
        chest.bind(stage);
    }
    // The dials rest on the picture they show.
    for (const char* dial : {"UVDial9", "UVDial10", "UVShapeDial"}) bindStateDisplay(stage, play, {.className = dial});
}

}  // namespace qv
