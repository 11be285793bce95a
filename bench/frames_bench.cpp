// What a frame costs in the window: the menu with its snow composed and shown through SDL's
// software renderer, and every picture of a room made at the stage's scale, on the calling
// thread alone and spread over worker threads as the window does.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.h"
#include "engine/frame_composer.h"
#include "engine/picture_cache.h"

namespace {

qv::ContentLibrary benchContent() { return qv::ContentLibrary::load(QV_CONTENT_DIR); }

// The game on its menu, the snow falling.
struct Menu : qv::bench::BenchGame {
    Menu() : BenchGame(benchContent(), "quarvel-frames-bench.db") { host.stage.runFor(9000); }  // past the loader
};

// One frame as the window makes it: a tick, the draw list, the frame composed at the window's
// size, uploaded to one streaming texture and copied by SDL's software renderer.
void BM_MenuFrameThroughTheWindowPath(benchmark::State& state) {
    Menu m;
    if (m.ads->screen() != "playpage") state.SkipWithError("the menu is not shown");
    const int w = qv::Stage::kWidth, h = qv::Stage::kHeight;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    qv::FrameComposer composer;
    size_t items = 0;
    for (auto _ : state) {
        m.host.stage.tick(m.host.stage.now() + qv::Stage::kFrameMs);
        const qv::DrawList& list = m.host.stage.drawList();
        items = list.items.size();
        const qv::Image& img = composer.compose(list, w, h);
        SDL_UpdateTexture(texture, nullptr, img.px.data(), img.w * 4);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    state.counters["items"] = double(items);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_MenuFrameThroughTheWindowPath)->Unit(benchmark::kMillisecond);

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

}  // namespace
