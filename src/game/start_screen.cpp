// The game as built so far: the root clip of the content, shown as the first screen.
#include "game/game.h"

namespace qv {

namespace {

class StartScreen : public Game {
public:
    StartScreen(Stage& stage, platform::Platform& platform, GameHooks& hooks)
        : stage_(stage), platform_(platform), hooks_(hooks) {}

    void start() override {
        const char* rootClass = stage_.content().find("Ads") ? "Ads" : "Start";
        stage_.setRoot(stage_.build(rootClass, "root"));
        hooks_.screen = [this] { return stage_.root() ? stage_.root()->currentLabel() : std::string(); };
    }

private:
    Stage& stage_;
    platform::Platform& platform_;
    GameHooks& hooks_;
};

}  // namespace

std::unique_ptr<Game> makeGame(Stage& stage, platform::Platform& platform, GameHooks& hooks) {
    return std::make_unique<StartScreen>(stage, platform, hooks);
}

}  // namespace qv
