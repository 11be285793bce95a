/*
 * Lets a loose object be dragged onto its place. Entering the frame records the object's home and
 * registers three listeners, which cooperate through variables on the clips: `down` on the
 * close-up says a drag is running, and `tx`, `ty` on the object hold its exact position. A press
 * sets `down`, each frame moves the object while it is set, and a release clears it and either
 * places the object or sends it home.
 */
#include "play/item_use/drag_target.h"

#include <cmath>

#include "play/play.h"

namespace qv::item_use {

namespace {

const std::string kPress = "on_downs", kFrame = "on_movs", kRelease = "on_ups";

// Resets the exact position along with the shown one; otherwise the next drag would start from
// where the last one ended.
void goHome(Clip& object) {
    object.setPosition(object.numVar("vx"), object.numVar("vy"));
    object.var("tx") = object.x();
    object.var("ty") = object.y();
}

void stopListening(Clip& host) {
    Stage* stage = host.stage();
    stage->offEachFrame(&host, kFrame);
    stage->offStageRelease(&host, kRelease);
}

// The object is in place (`checkFun`).
void place(Play& play, Clip& host, Clip& object, const DragTargetRow& row) {
    play.var.*row.placed = true;
    disarm(&object, TouchEvent::Press, kPress);
    stopListening(host);
    row.whenPlaced(host);
}

void release(Play& play, Clip& host, const DragTargetRow& row) {
    // Releases arrive from the whole stage, so those that end no drag are dropped here.
    if (!host.boolVar("down")) return;
    host.var("down") = false;
    Clip* object = host.child(row.object);
    Clip* zone = host.child(row.place);
    if (!object) return;
    if (zone && !object->boolVar("hits") && host.stage()->shapesOverlap(*object, *zone)) {
        object->var("hits") = true;
        place(play, host, *object, row);
        return;
    }
    goHome(*object);
}

}  // namespace

// The trail is followed exactly (`tx`, `ty`) but shown on whole pixels: the object is drawn
// unscaled, so it stays sharp, and the overlap test of a release composes it row by row
// instead of resampling it.
void trailPointer(Clip& object, Point stagePointer, double trail) {
    Point to = object.parent() ? object.parent()->globalToLocal(stagePointer) : stagePointer;
    double x = object.numVar("tx", object.x()), y = object.numVar("ty", object.y());
    // With trail 0.3, an object at 10 and the pointer at 110 give 40, then 61. The fractions must
    // be kept: from 10 towards 11, the rounded 10.3 would stay at 10 forever, while the exact
    // value goes on to 10.51 and shows 11.
    x += (to.x - x) * trail;
    y += (to.y - y) * trail;
    object.var("tx") = x;
    object.var("ty") = y;
    object.setPosition(std::round(x), std::round(y));
}

void addDragTarget(FramePlan& plan, Play& play, const DragTargetRow& row) {
    plan.usesChild(row.object).usesChild(row.place);
    plan.stopAt(row.frame);
    plan.at(row.frame, [&play, row](Clip& self) {
        self.var("down") = false;
        if (play.var.*row.placed) {
            row.whenPlaced(self);
            return;
        }
        Clip* object = self.child(row.object);
        if (!object) return;
        object->setHandCursor(true);
        // Home is wherever the content put the object, and must be recorded before goHome reads
        // it.
        object->var("vx") = object->x();
        object->var("vy") = object->y();
        object->var("num") = 1.0;
        object->var("hits") = false;
        goHome(*object);
        ClipRef hostRef = self.weak_from_this();
        object->on(TouchEvent::Press, kPress, [hostRef](Clip&, const Touch&) {
            ClipPtr host = hostRef.lock();
            if (!host || host->boolVar("down")) return;
            host->var("down") = true;
        });
        Stage* stage = self.stage();
        Clip* host = &self;
        stage->onEachFrame(host, kFrame, [host, row] {
            if (!host->boolVar("down")) return;
            if (Clip* o = host->child(row.object)) trailPointer(*o, host->stage()->pointer(), row.trail);
        });
        stage->onStageRelease(host, kRelease, [&play, host, row](Point) { release(play, *host, row); });
    });
}

void bindDragTarget(Stage& stage, Play& play, const DragTargetRow& row) { bindForm(stage, play, row, &addDragTarget); }

}  // namespace qv::item_use
