#pragma once
// Whether a touch can reach a clip now, and where: a point of its touch area at which the hit
// test gives the clip or one of its descendants and nothing drawn over the stage takes the
// press. The driver's taps and the show-hotspots control both ask this one question.
#include <functional>
#include <optional>

#include "engine/geometry.h"
#include "engine/stage.h"

namespace qv {

// Whether something drawn over the stage (an advert) would take a press at a stage point.
using CoversAt = std::function<bool(Point)>;

// Where a clip takes touches, in stage coordinates: its touch area if it has one, else the
// bounds of what it draws.
Rect touchBounds(const Clip& c);

// True when the clip is on the stage and it and all its ancestors are visible.
bool shownOnStage(const Clip& c);

struct TouchReach {
    std::optional<Point> point;  // where a tap lands on the clip; empty if nowhere
    Rect area;                   // the part of its touch area on the stage
    bool covered = false;        // `covers` took some of the points tried
};

// Whether a touch given to `hit` (the clip or one of its descendants) is taken by something:
// some clip from `hit` up to `clip` has a touch listener or shows the hand.
bool armedAt(const Clip& hit, const Clip& clip);

// Tries the centre of the clip's touch area, then the cells of a grid by their distance from
// it. `covers` may be empty (nothing is drawn over the stage). With `armedOnly` a point
// counts only where the touch is taken (armedAt): the clip takes a touch there.
TouchReach reachClip(const Stage& stage, const Clip& clip, const CoversAt& covers, bool armedOnly = false);

}  // namespace qv
