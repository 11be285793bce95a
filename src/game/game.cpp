// The game: the root `Ads` on the stage, with the driver's hooks.
#include "game/game.h"

#include "game/rooms.h"
#include "hints/hint_book.h"
#include "shell/ads.h"
#include "shell/settings.h"

namespace qv {

namespace {

class QuarvelGame : public Game {
public:
    QuarvelGame(Stage& stage, platform::Platform& platform, GameHooks& hooks)
        : stage_(stage), ads_(stage, platform, Settings::load(stage.content().folder())), hooks_(hooks) {}

    // The table goes to the play first: placeRooms throws when it disagrees with the content, so
    // the root is not started on a bad table.
    void startFirstScreen() override {
        placeRooms(stage_, ads_.play());
        ads_.start();
        ads_.registerHooks(hooks_);
    }
    // A binder runs as a clip of its class is built, so a room or hint clip built before this call
    // would lack its scripts.
    void bindPlaces() override {
        bindRoomClasses(stage_, ads_.play());
        bindHints(stage_, ads_.play());
    }

private:
    Stage& stage_;
    Ads ads_;
    GameHooks& hooks_;
};

}  // namespace

std::unique_ptr<Game> makeGame(Stage& stage, platform::Platform& platform, GameHooks& hooks) {
    return std::make_unique<QuarvelGame>(stage, platform, hooks);
}

}  // namespace qv
