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
    virtual void start() = 0;
};

std::unique_ptr<Game> makeGame(Stage& stage, platform::Platform& platform, GameHooks& hooks);

}  // namespace qv
