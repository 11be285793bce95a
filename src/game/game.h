#pragma once
// The game as the backends see it: built on a stage and a platform bundle, it sets the root
// and registers its hooks for the scripted driver.
#include <memory>

#include "engine/stage.h"
#include "shell/hooks.h"
#include "platform/platform.h"

namespace qv {

class Game {
public:
    virtual ~Game() = default;
    // Builds the root and starts the first screen.
    void start() {
        startFirstScreen();
        bindPlaces();
    }
    // start() in its two steps, for a page that draws the loader's first frame in between:
    // the root on its first screen, then the behaviour of the rooms and the hints, which
    // only the screens after the loader use (bound before the loader ends).
    virtual void startFirstScreen() = 0;
    virtual void bindPlaces() = 0;
};

std::unique_ptr<Game> makeGame(Stage& stage, platform::Platform& platform, GameHooks& hooks);

}  // namespace qv
