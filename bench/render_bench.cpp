// The software renderer and the picture filters on a screenful typical of the game.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/filters.h"
#include "engine/software_renderer.h"

namespace {

using namespace qv;

// A round-cornered shape with a soft edge, like a rasterised item picture: opaque inside,
// clear in the corners, partly covered along the outline.
ImagePtr itemPicture(int size, uint32_t rgb) {
    auto img = std::make_shared<Image>(size, size);
    const double r = size * 0.45, c = size * 0.5;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = std::max(0.0, std::abs(x + 0.5 - c) - r * 0.4);
            double dy = std::max(0.0, std::abs(y + 0.5 - c) - r * 0.4);
            double cov = std::clamp(r * 0.6 - std::hypot(dx, dy) + 0.5, 0.0, 1.0);
            img->at(x, y) = premultiply(rgb, static_cast<uint8_t>(std::lround(cov * 255)));
        }
    return img;
}

ImagePtr backdrop(int w, int h) {
    auto img = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img->at(x, y) = packArgb(255, static_cast<uint8_t>(40 + y * 100 / h),
                                     static_cast<uint8_t>(60 + x * 80 / w), 90);
    return img;
}

// One opaque background, 40 medium and 160 small pictures with alpha, every seventh at half
// opacity, and a few scaled or turned the way zooms and tweens show them.
DrawList typicalScreen() {
    DrawList list;
    list.background = 0xFF000000;
    list.items.push_back({backdrop(800, 480), 1, Affine{}, 1.0});
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> px(-30, 780), py(-30, 460);
    const uint32_t palette[] = {0xC0392B, 0x2980B9, 0xF1C40F, 0x27AE60, 0x8E44AD};
    std::vector<ImagePtr> medium, small;
    for (uint32_t c : palette) {
        medium.push_back(itemPicture(120, c));
        small.push_back(itemPicture(48, c));
    }
    for (int i = 0; i < 199; ++i) {
        const bool isMedium = i < 40;
        DrawItem item;
        item.image = isMedium ? medium[i % 5] : small[i % 5];
        item.imageId = static_cast<uint64_t>(i + 2);
        item.transform = Affine::translate(px(rng), py(rng));
        if (i % 7 == 3) item.alpha = 0.5;
        if (i == 5 || i == 17) item.transform = item.transform * Affine::scale(1.5, 1.5);
        if (i == 60) item.transform = item.transform * Affine::scale(2, 2) * Affine::rotate(20);
        if (i == 90) item.transform = item.transform * Affine::scale(0.8, 0.8);
        list.items.push_back(item);
    }
    return list;
}

void BM_RenderTypicalScreen(benchmark::State& state) {
    const DrawList list = typicalScreen();
    Image target(800, 480);
    for (auto _ : state) {
        SoftwareRenderer::draw(list, target);
        benchmark::DoNotOptimize(target.px.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.items.size()));
}
BENCHMARK(BM_RenderTypicalScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A hint glow on a medium picture, made afresh as when its strength pulses.
void BM_GlowMediumPicture(benchmark::State& state) {
    const ImagePtr pic = itemPicture(120, 0x2980B9);
    const Filter glow = GlowFilter{0xFFFF00, 1.0, 8, 8, 2, 2};
    for (auto _ : state) {
        Image out = applyFilter(*pic, glow);
        benchmark::DoNotOptimize(out.px.data());
    }
}
BENCHMARK(BM_GlowMediumPicture)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A full-screen blur of high quality, the costliest blur the game asks for.
void BM_BlurScreen(benchmark::State& state) {
    const ImagePtr screen = backdrop(800, 480);
    for (auto _ : state) {
        Image img = *screen;
        boxBlur(img, 6, 6, 3);
        benchmark::DoNotOptimize(img.px.data());
    }
}
BENCHMARK(BM_BlurScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The iris mask over the whole stage, once per frame while a transition runs.
void BM_IrisMaskScreen(benchmark::State& state) {
    const ImagePtr screen = backdrop(800, 480);
    Image img;
    for (auto _ : state) {
        img = *screen;
        maskCircle(img, 400, 240, 230);
        benchmark::DoNotOptimize(img.px.data());
    }
}
BENCHMARK(BM_IrisMaskScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
