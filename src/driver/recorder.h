#pragma once
// Records a play as a script in the driver's language: touches by the path of the clip that
// takes them (a tap, a press held and let go, or a drag to the clip it is dropped on), device
// keys, background and foreground, the driver's network, advert and restart lines, and the
// waits between them and after the last, ending with `expect` lines of the final screen, the
// inventory and every field of the game-state record. Played headless, the script reaches the
// same state.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/stage.h"
#include "shell/hooks.h"
#include "platform/input_watcher.h"

namespace qv::driver {

class Recorder : public platform::InputWatcher {
public:
    // `args`: the game's options the replay needs ("--os linux"), written as the script's
    // first line `# args: ...`; empty: none.
    Recorder(Stage& stage, GameHooks& hooks, std::string args = "");

    void pressed(Point p, int64_t ms) override;
    void moved(Point p, int64_t ms) override;
    void released(Point p, int64_t ms) override;
    void key(platform::DeviceKey k, int64_t ms) override;
    void activated(bool front, int64_t ms) override;
    void closeRequested() override;

    // A line of the driver's script that is replayed as written, at `ms` on the clock, taking
    // `ticks` ticks: test set-up (`give`, `set`: none), `network on|off` (one), `advert load
    // ok|fail` (none) or `advert load close` (one).
    void asWritten(const std::string& line, int64_t ms, int64_t ticks);

    // The application was killed at `ms` on its clock and started anew (the driver's `restart`).
    void restarted(int64_t ms, Stage& stage, GameHooks& hooks);

    // The script so far. `ended`: the last input ended the application, so the expectations
    // stand before it (after it the game is gone); otherwise they are of the state now, or of
    // the state when the window's close button was pressed.
    std::string script(bool ended);
    // Writes script(ended) to a file; false with *error if it cannot.
    bool write(const std::string& file, bool ended, std::string* error);

    // A path that Stage::find resolves to `c`, or "" if none can be made.
    static std::string pathTo(const Stage& stage, const Clip& c);

private:
    struct Press {
        Point at;
        std::string path;  // the clip that takes it
        int64_t time = 0;
        bool moved = false;
    };
    std::vector<std::string> expectations() const;
    // The clip that takes a touch at p: the innermost armed clip under it with a path.
    std::string takerAt(Point p) const;
    // Where a drag let go at p drops: the smallest clip with a path whose touch area holds p,
    // the dragged clip and what it holds left out (it lies under the finger).
    std::string dropTargetAt(Point p, const Clip* dragged) const;
    void waitUntil(int64_t t);
    void emit(const std::string& line, int64_t t, int64_t ticks);
    void snapshot();

    std::string args_;
    Stage* stage_;
    GameHooks* hooks_;
    std::vector<std::string> lines_;
    int64_t clock_ = 0;  // where the replay's clock stands after the lines so far
    std::optional<Press> press_;
    // The state before the last input, and where that input's lines begin.
    std::vector<std::string> pending_, before_;
    size_t beforeAt_ = 0;
    std::optional<std::vector<std::string>> atClose_;
    int64_t closedAt_ = 0;
};

}  // namespace qv::driver
