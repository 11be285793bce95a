#pragma once
// Something the platform draws over the game and that may take touches first (the simulated
// advert service's banner and interstitial).
#include "engine/draw_list.h"
#include "engine/geometry.h"

namespace qv::platform {

class Overlay {
public:
    virtual ~Overlay() = default;
    virtual void draw(DrawList& list) = 0;   // appends items on top of the game's
    virtual bool press(Point stagePoint) = 0; // true when the overlay took the press
    virtual bool takesPress(Point stagePoint) const = 0;  // would press() take it? (asks only)
    virtual bool blocksInput() const = 0;    // a full-screen advert is showing
    virtual bool changed() const = 0;        // something to redraw since the last draw
};

}  // namespace qv::platform
