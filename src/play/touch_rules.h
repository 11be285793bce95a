#pragma once
// The rules every touch target keeps, and the one walk that holds a screen to them. A touch
// target is a clip that takes touches (a touch listener or the hand) and is shown, with touches
// switched on down to it. Its touch area (touchBounds) is at least kMinTouchSide square; on a
// room screen none lies in the bottom band the advert banner may take; and wherever its picture
// shows on top, no other target takes the tap.
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/stage.h"
#include "play/touch_reach.h"

namespace qv {

// A fingertip's side in stage pixels: the smallest touch area a target may have.
constexpr double kMinTouchSide = 48;
// The bottom band of every room screen that no touch target enters: the tallest banner the
// advert service reports (a 50 dp banner on a 360 dp phone held sideways covers 67 of 480).
constexpr double kBannerBand = 67;

struct TouchFault {
    enum class Rule { TooSmall, UnderBanner, Covered };
    Rule rule;
    const Clip* clip;
    Rect area;      // its touch area on the stage
    Point at;       // Covered: a point where its picture shows and the tap goes elsewhere
    const Clip* takenBy = nullptr;  // Covered: the target that tap reaches
};

// The clips of the tree that take touches and are shown with touches on down to them, in
// tree order (back to front).
std::vector<Clip*> touchTargets(Clip& root);

// Where the root's whole tree breaks the rules. `banner`: the strip along the bottom that the
// banner takes (none off the room screens); `covers` as for reachClip.
std::vector<TouchFault> touchFaults(const Stage& stage, const CoversAt& covers, std::optional<Rect> banner);

std::string ruleName(TouchFault::Rule r);

}  // namespace qv
