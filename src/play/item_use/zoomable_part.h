#pragma once
// The zoomable part: a part of a close-up that the player zooms into. While it shows a
// zoomed-in frame it hides the back button of the room holder (`Down_btn`, found up the
// parents, however deep the part sits) and offers its own back button `dd`: a click (once)
// zooms out to its frame. Its zoomed-out frames (frame 1, and a final frame shown in place)
// show the holder's back button again, so the close-up can be closed only while zoomed out.
// The close-up's own hint button (`hh` beside the part) is hidden while zoomed in, so that it
// never stands over the part's, and shown again on zooming out.
//
//   zoomed in      the holder's back button and the close-up's hint button hidden; `dd`
//                  armed (once): show backTo
//   zoomed out     the holder's back button shown, the hint button as it was
//
// The part's other frames (its targets, puzzle and animation) come from the forms it is made
// of; this form only adds its steps to theirs.
#include <string>
#include <vector>

#include "play/item_use/frame_plan.h"

namespace qv::item_use {

struct ZoomableRow {
    std::string className = {};
    std::vector<FrameRef> zoomedIn = {};
    std::vector<FrameRef> zoomedOut = {1};
    std::string back = "dd";
    FrameRef backTo = 1;
    std::string holderButton = "Down_btn";
    std::string hostHint = "hh";
};

// The nearest ancestor's child named `name` (the room holder's back button), or null.
Clip* holderButton(Clip& part, const std::string& name = "Down_btn");

void addZoomablePart(FramePlan& plan, Play& play, const ZoomableRow& row);
void bindZoomablePart(Stage& stage, Play& play, const ZoomableRow& row);

}  // namespace qv::item_use
