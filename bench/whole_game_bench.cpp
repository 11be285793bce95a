// The whole game played headless from a new game to the final screen, by the touches of the
// whole-game scenario: the game's own processor time for one play-through, start-up included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "driver/driver.h"
#include "driver/headless_app.h"
#include "driver/script.h"
#include "engine/content.h"

namespace {

void BM_WholeGamePlayThrough(benchmark::State& state) {
    const qv::ContentLibrary content = qv::ContentLibrary::load(QV_CONTENT_DIR);
    const auto script = qv::driver::ScriptParser::parseFile(std::string(QV_TEST_FIXTURES) + "/../scenarios/whole_game.play");
    const std::string store = (std::filesystem::temp_directory_path() / "quarvel-whole-game-bench.db").string();
    for (auto _ : state) {
        qv::driver::HeadlessApp app(content, {store, true, "android"});
        std::ostringstream out;
        qv::driver::Driver driver(app.start(), app.log(), out);
        driver.onRestart([&app] { return app.restart(); });
        const auto result = driver.run(script);
        if (!result.ok) {
            state.SkipWithError(("the play-through stopped: " + result.message).c_str());
            break;
        }
    }
    std::filesystem::remove(store);
}
BENCHMARK(BM_WholeGamePlayThrough)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

}  // namespace
