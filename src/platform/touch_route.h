#pragma once
// The one way a touch goes from a device to the game, for every backend (the window, the
// scripted driver, a browser): what the platform draws over the game (the advert overlay)
// takes a press first; a press it leaves goes to the stage, told to the watcher; a release
// goes to the stage only when its press did; pointer moves are folded into one per tick.
#include <cstdint>
#include <functional>

#include "engine/geometry.h"

namespace qv {
class Stage;
}

namespace qv::platform {

class InputWatcher;
class Overlay;

class TouchRoute {
public:
    // `clock` gives the time (ms) told to the watcher with each input.
    TouchRoute(Stage& stage, Overlay* overlay, std::function<int64_t()> clock);

    void setWatcher(InputWatcher* watcher) { watcher_ = watcher; }
    // Returns true when the press, move or release went to the game.
    bool press(Point p);
    bool move(Point p);
    bool release(Point p);
    // Hands the folded move to the stage; backends call it before each tick.
    void flush();

    bool gameTakesInput() const;
    bool pressed() const { return pressToGame_; }

private:
    Stage& stage_;
    Overlay* overlay_;
    std::function<int64_t()> clock_;
    InputWatcher* watcher_ = nullptr;
    Point pending_;
    bool movePending_ = false;
    bool pressToGame_ = false;  // the current press went to the game (so does its release)
};

}  // namespace qv::platform
