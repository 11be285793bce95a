#pragma once
// The drag-to-place form: an object lying loose in a close-up is dragged onto its place.
// While the drag lasts the object trails the pointer, closing a share of the distance on
// every frame; a release anywhere ends the drag, and the object is placed only when its
// visible shape overlaps the place's (pixel-accurate, so a quick release may leave it
// short), otherwise it goes straight back home and can be tried again at once.
//
//   frame          stop; no drag; placed already: go on at once; else the object gets a
//                  hand cursor, remembers its home (`vx`, `vy`), `num` 1, `hits` false, and
//                  listens for a press; the close-up listens on the whole stage for releases
//                  and for every frame
//   press          no drag yet: the object becomes the dragged clip
//   every frame    while dragging: the object moves `trail` of the way to the pointer
//                  (followed exactly, shown on whole pixels)
//   release        over the place and not yet placed: placed (the flag set, the object
//                  disarmed, the stage listeners removed, go on); else home at once
//
// The stage listeners belong to the close-up, so they go with it when it is closed.
#include <string>

#include "play/item_use/use_steps.h"

namespace qv::item_use {

struct DragTargetRow {
    std::string className = {};
    FrameRef frame = 1;          // the resting frame the object lies loose on
    std::string object = "m1";   // the object to drag
    std::string place = "dd";    // where it must be dropped
    Flag placed = nullptr;
    GoTo whenPlaced = {};
    double trail = 0.3;          // the share of the distance closed per frame
};

void addDragTarget(FramePlan& plan, Play& play, const DragTargetRow& row);
void bindDragTarget(Stage& stage, Play& play, const DragTargetRow& row);

// One frame of a drag: the object closes `trail` of the way to the pointer (in its parent's
// coordinates), shown on the nearest whole pixel.
void trailPointer(Clip& object, Point stagePointer, double trail);

}  // namespace qv::item_use
