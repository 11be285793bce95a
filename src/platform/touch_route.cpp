/*
 * Checks each touch against the overlay, then queues it in the stage; the latest move waits in
 * pending_ until flush(), which press and release call first so the stage hears where the pointer
 * is before the touch changes.
 */
#include "platform/touch_route.h"

#include "engine/stage.h"
#include "platform/input_watcher.h"
#include "platform/overlay.h"

namespace qv::platform {

TouchRoute::TouchRoute(Stage& stage, Overlay* overlay, std::function<int64_t()> clock)
    : stage_(stage), overlay_(overlay), clock_(std::move(clock)) {}

bool TouchRoute::gameTakesInput() const { return !overlay_ || !overlay_->blocksInput(); }

bool TouchRoute::press(Point p) {
    if (overlay_ && overlay_->press(p)) return false;
    if (!gameTakesInput()) return false;
    // A waiting move takes the press's own point, so the stage sees one move, ending where the
    // press lands.
    if (movePending_) pending_ = p;
    flush();
    if (watcher_) watcher_->pressed(p, clock_());
    stage_.queuePress(p);
    pressToGame_ = true;
    return true;
}

bool TouchRoute::move(Point p) {
    if (!gameTakesInput()) return false;
    if (pressToGame_ && watcher_) watcher_->moved(p, clock_());
    pending_ = p;
    movePending_ = true;
    return pressToGame_;
}

bool TouchRoute::release(Point p) {
    // Only the press decides: the overlay is not asked again here.
    if (!pressToGame_) return false;
    pressToGame_ = false;
    if (movePending_) pending_ = p;
    flush();
    if (watcher_) watcher_->released(p, clock_());
    stage_.queueRelease(p);
    return true;
}

void TouchRoute::flush() {
    if (!movePending_) return;
    stage_.queueMove(pending_);
    movePending_ = false;
}

}  // namespace qv::platform
