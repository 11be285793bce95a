// What a frame costs in the window: the menu with its snow composed and copied into the
// window's surface, and every picture of a room made at the stage's scale, on the calling
// thread alone and spread over worker threads as the window does.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "bench_game.h"
#include "engine/frame_composer.h"
#include "engine/picture_cache.h"

namespace {

qv::ContentLibrary benchContent() { return qv::ContentLibrary::load(QV_CONTENT_DIR); }

// The game on its menu, the snow falling.
struct Menu : qv::bench::BenchGame {
    Menu() : BenchGame(benchContent(), "quarvel-frames-bench.db") { host.stage.runFor(9000); }  // past the loader
};

// One frame as the window makes it: a tick, the draw list, and the frame composed at the
// window's size straight into a surface standing for the window's own.
// Arg 0: frame after frame; 1: at the game's pace, one frame every 40 ms.
void BM_MenuFrameThroughTheWindowPath(benchmark::State& state) {
    const bool paced = state.range(0) == 1;
    Menu m;
    if (m.ads->screen() != "playpage") state.SkipWithError("the menu is not shown");
    const int w = qv::Stage::kWidth, h = qv::Stage::kHeight;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    qv::FrameComposer composer;
    size_t items = 0;
    double changed = 0;
    bool first = true;
    // Where a frame's time goes: the tick, the draw list and the composing.
    using Clock = std::chrono::steady_clock;
    double parts[3] = {};
    auto lap = [](Clock::time_point& at, double& into) {
        const Clock::time_point now = Clock::now();
        into += std::chrono::duration<double, std::milli>(now - at).count();
        at = now;
    };
    for (auto _ : state) {
        if (paced) {
            // The window waits for the next frame: between two frames other work takes the
            // caches, and the frame finds its pictures cold.
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(qv::Stage::kFrameMs));
            state.ResumeTiming();
        }
        Clock::time_point at = Clock::now();
        m.host.stage.tick(m.host.stage.now() + qv::Stage::kFrameMs);
        lap(at, parts[0]);
        const qv::DrawList& list = m.host.stage.drawList();
        lap(at, parts[1]);
        items = list.items.size();
        composer.composeInto(list, qv::PixelView(static_cast<uint32_t*>(screen->pixels), w, h, size_t(screen->pitch) / 4),
                             first);
        lap(at, parts[2]);
        first = false;
        for (const qv::PixelRect& r : composer.changed()) changed += double(r.area());
    }
    state.counters["items"] = double(items);
    // The share of the frame's pixels drawn again, on average.
    const double frames = double(std::max<int64_t>(1, state.iterations()));
    state.counters["redrawn"] = changed / double(w * h) / frames;
    const char* names[3] = {"tick_ms", "list_ms", "compose_ms"};
    for (int i = 0; i < 3; ++i) state.counters[names[i]] = parts[i] / frames;
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_MenuFrameThroughTheWindowPath)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.3);

// Every picture room one places, on any frame and in every close-up, made afresh at scale 1
// by `workers` threads besides the caller.
void BM_PrepareEveryPictureOfRoomOne(benchmark::State& state) {
    qv::ContentLibrary content = benchContent();
    qv::platform::SdlGraphics graphics;
    qv::Stage stage(content, &graphics);
    std::vector<qv::PictureRequest> all;
    stage.picturesOf({"Symbol9_89"}, all);
    double bytes = 0;
    for (const auto& r : all) bytes += double(r.w) * r.h * 4;
    for (auto _ : state) {
        qv::PictureCache cache(
            [&](const qv::PictureRequest& r, std::string* error) {
                return graphics.rasterizeSvg(content.picturePath(r.picture), r.w, r.h, error);
            },
            [] { return uint64_t(1); });
        cache.startWorkers(int(state.range(0)));
        cache.makeAll(all);
    }
    state.counters["pictures"] = double(all.size());
    state.counters["MB"] = bytes / (1 << 20);
}
BENCHMARK(BM_PrepareEveryPictureOfRoomOne)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loading and checking the whole content folder, which the first frame waits for.
void BM_LoadTheContent(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(benchContent());
}
BENCHMARK(BM_LoadTheContent)->Unit(benchmark::kMillisecond);

}  // namespace
