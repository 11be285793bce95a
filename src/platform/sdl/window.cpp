#include <cstdlib>
#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <string>

#include "platform/log.h"
#include "platform/sdl/display_loss.h"
#include "platform/sdl/frame_copy.h"

namespace qv::sdl {

using platform::DeviceKey;
using platform::KeyPress;

double unixTimeMs() {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
    return double(us.count()) / 1000.0;
}

double rasterScaleFor(int w, int h) {
    double s = std::max(double(w) / Stage::kWidth, double(h) / Stage::kHeight);
    return std::max(1.0, std::round(s * 4) / 4);
}

int runWindow(Stage& stage, SdlDevice& device, platform::OsNetwork* network,
              platform::Overlay* overlay, const WindowOptions& options, MeasureTour tour) {
    Window window(stage, device, network, overlay, options, std::move(tour));
    if (!window.open()) return 1;
    return window.run();
}

Window::Window(Stage& stage, SdlDevice& device, platform::OsNetwork* network,
               platform::Overlay* overlay, const WindowOptions& options, MeasureTour tour)
    : stage_(stage), device_(device), network_(network), overlay_(overlay), options_(options),
      tour_(std::move(tour)), touches_(stage, overlay, [this] { return clock(); }) {
    touches_.setWatcher(options_.watcher);
}

Window::~Window() {
    watchDisplay(nullptr);  // nothing of this window's is left to save
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open() {
    // Without a GPU, SDL would put the software renderer's frame through a software OpenGL
    // texture; blitting it straight to the window is far cheaper. The environment variable
    // SDL_FRAMEBUFFER_ACCELERATION still overrides this.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click on the window when it is not focused still counts as a touch.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        platform::logLine(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    videoReady_ = true;
    watchDisplay([this] { lastSave(); });
    window_ = SDL_CreateWindow("Quarvel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               Stage::kWidth, Stage::kHeight, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        platform::logLine(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    if (options_.acceleratedRenderer) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_)
            platform::logLine(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    // Without one the composed frame goes straight into the window's own surface.
    if (!renderer_ && !SDL_GetWindowSurface(window_)) {
        platform::logLine(std::string("cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    openedUnixMs_ = unixTimeMs();
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (arrow_) SDL_SetCursor(arrow_);
    resized();
    return true;
}

int64_t Window::clock() const { return static_cast<int64_t>(SDL_GetTicks64() - start_); }

int Window::run() {
    start_ = SDL_GetTicks64();
    nextNetworkPoll_ = kNetworkPollMs;
    setActive(true);  // the start counts as being brought to the front
    SDL_Event e;
    while (!device_.quitting()) {
        // Before any wait: the end of the game must not sleep until the next event.
        if (windowGone() && !gone_) endForGoneWindow();
        int64_t now = clock();
        // While something animates, input waits for the next frame so that every tick is
        // one frame; otherwise it is handled at once.
        int64_t until = stage_.nextWake();
        if (network_) until = std::min(until, nextNetworkPoll_);
        if (!tour_.screens.empty() && tourNext_ >= 0) until = std::min(until, tourNext_);
        if (inputQueued_ && !stage_.animating()) until = now;
        if (until > now) {
            int wait = static_cast<int>(std::min<int64_t>(until - now, kNetworkPollMs));
            if (SDL_WaitEventTimeout(&e, wait)) handle(e);
        }
        while (SDL_PollEvent(&e)) handle(e);

        now = clock();
        if (network_ && now >= nextNetworkPoll_) {
            // Change callbacks run inside a tick, like every other platform event.
            stage_.queueEvent([this] { network_->poll(); });
            inputQueued_ = true;
            nextNetworkPoll_ = now + kNetworkPollMs;
        }
        bool due = now >= stage_.nextWake() || (inputQueued_ && !stage_.animating());
        const uint64_t workStart = SDL_GetPerformanceCounter();
        if (due) tick(now);
        if (device_.quitting()) break;
        bool drew = false;
        if (redraw_ || stage_.needsDraw() || (overlay_ && overlay_->changed())) {
            draw();
            drew = true;
        }
        // After the draw, which made the new screen's pictures on every worker at once: the
        // hit test under the pointer finds them made.
        if (pointerMoved_ || due) updateCursor();
        double workMs = double(SDL_GetPerformanceCounter() - workStart) * 1000.0 / double(SDL_GetPerformanceFrequency());
        if (!measureFrame(clock(), workMs, drew)) break;
    }
    return gone_ ? 1 : 0;
}

bool Window::measureFrame(int64_t now, double workMs, bool drew) {
    if (drew && tourNext_ < 0) {
        tourNext_ = now + tour_.startMs;
        // For measuring start-up: end the run once the first frame is on the screen, saying
        // when (Unix time, ms) so that a script can count from the process's start.
        if (std::getenv("QUARVEL_EXIT_AFTER_FIRST_FRAME")) {
            const double unixMs = unixTimeMs();
            int w = 0, h = 0;
            outputSize(w, h);
            char line[512];
            std::snprintf(line, sizeof line,
                          "first frame drawn at %.3f ms (Unix time), %lld ms after the window's clock started, "
                          "%dx%d pixels, %.1f ms of CPU; start-up from main at %.3f ms (Unix time):%s window +%.1f, "
                          "frame +%.1f ms",
                          unixMs, static_cast<long long>(clock()), w, h, 1000.0 * std::clock() / CLOCKS_PER_SEC,
                          tour_.mainStartUnixMs, tour_.startMarks.c_str(), openedUnixMs_ - tour_.mainStartUnixMs,
                          unixMs - tour_.mainStartUnixMs);
            platform::logLine(line);
            return false;
        }
        return true;
    }
    if (tour_.screens.empty() || tourNext_ < 0) return true;
    tourLongest_ = std::max(tourLongest_, workMs);
    if (now < tourNext_) return true;
    if (tourStep_ > 0) {
        char ms[32];
        std::snprintf(ms, sizeof ms, "%.1f", tourLongest_);
        platform::logLine("tour step " + std::to_string(tourStep_) + " " + tour_.screens[tourStep_ - 1] +
                          ": longest frame " + ms + " ms");
    }
    if (tourStep_ == tour_.screens.size()) return false;
    const std::string screen = tour_.screens[tourStep_++];
    stage_.queueEvent([this, screen] { tour_.show(screen); });
    inputQueued_ = true;
    tourLongest_ = 0;
    tourNext_ = now + (tourStep_ == tour_.screens.size() ? tour_.holdMs : tour_.stepMs);
    return true;
}

void Window::tick(int64_t now) {
    touches_.flush();
    inputQueued_ = false;
    stage_.tick(now);
}

Point Window::toStage(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return {x * double(Stage::kWidth) / std::max(w, 1), y * double(Stage::kHeight) / std::max(h, 1)};
}

void Window::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) press(toStage(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) release(toStage(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        pointer_ = toStage(e.motion.x, e.motion.y);
        pointerMoved_ = true;
        if (touches_.move(pointer_)) inputQueued_ = true;  // a drag follows the finger at once
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: key(DeviceKey::Back); break;
        case SDLK_F2: case SDLK_MENU: case SDLK_APPLICATION: key(DeviceKey::Menu); break;
        case SDLK_F3: case SDLK_AC_SEARCH: key(DeviceKey::Search); break;
        case SDLK_SPACE: showHotspots(true); break;
        default: break;
        }
        break;
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_SPACE) showHotspots(false);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: case SDL_WINDOWEVENT_MINIMIZED: setActive(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: case SDL_WINDOWEVENT_RESTORED: setActive(true); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: resized(); break;
        case SDL_WINDOWEVENT_EXPOSED: redraw_ = true; break;
        default: break;
        }
        break;
    case SDL_QUIT:
        if (options_.watcher) options_.watcher->closeRequested();
        requestQuit();
        break;
    default:
        break;
    }
}

// ---- the end of the game ----------------------------------------------------------------

void Window::requestQuit() {
    if (auto fn = device_.listener().quitRequested) {
        stage_.queueEvent(std::move(fn));  // the game saves, then quits
        inputQueued_ = true;
    } else {
        device_.quit();
    }
}

void Window::endForGoneWindow() {
    gone_ = true;
    platform::logLine("the window was destroyed from outside; the game ends with its last save");
    requestQuit();
}

void Window::lastSave() {
    // The connection broke inside a call to the display, between two ticks: the game's
    // record is whole, and its quit handler saves it.
    if (auto fn = device_.listener().quitRequested) fn();
}

void Window::press(Point p) {
    pointer_ = p;
    pointerMoved_ = true;
    if (touches_.press(p)) inputQueued_ = true;
}

void Window::release(Point p) {
    pointer_ = p;
    pointerMoved_ = true;
    if (touches_.release(p)) inputQueued_ = true;
}

void Window::key(DeviceKey k) {
    if (options_.watcher) options_.watcher->key(k, clock());
    stage_.queueEvent([this, k] {
        KeyPress press{k};
        if (auto fn = device_.listener().key) fn(press);
        if (k == DeviceKey::Back && !press.cancelled) device_.quit();
    });
    inputQueued_ = true;
}

// Space stands for the show-hotspots button: held, the game outlines what takes a touch.
void Window::showHotspots(bool held) {
    stage_.queueEvent([this, held] {
        if (auto fn = device_.listener().showHotspots) fn(held);
    });
    inputQueued_ = true;
}

void Window::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (options_.watcher) options_.watcher->activated(active, clock());
    stage_.queueEvent([this, active] {
        const auto& l = device_.listener();
        if (auto fn = active ? l.activated : l.deactivated) fn();
    });
    inputQueued_ = true;
}

void Window::resized() {
    int w, h;
    outputSize(w, h);
    double s = rasterScaleFor(w, h);
    if (s != stage_.rasterScale()) stage_.setRasterScale(s);
    redraw_ = true;
}

void Window::updateCursor() {
    pointerMoved_ = false;
    bool hand = touches_.gameTakesInput() && stage_.handAt(pointer_);
    if (hand == handShown_) return;
    handShown_ = hand;
    if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
}

void Window::outputSize(int& w, int& h) const {
    w = Stage::kWidth;
    h = Stage::kHeight;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    else SDL_GetWindowSizeInPixels(window_, &w, &h);
}

void Window::draw() {
    const bool exposed = redraw_;
    redraw_ = false;
    // The stage's list as it stands, or a copy of it with the overlay's items on top.
    const DrawList* list = &stage_.drawList();
    if (overlay_) {
        frame_ = *list;
        overlay_->draw(frame_);
        list = &frame_;
    }
    // The whole frame is composed on the CPU and shown as one picture: one copy per frame
    // whatever the number of items, where one copy per item cost the snow most of its time.
    if (renderer_) {
        int w, h;
        outputSize(w, h);
        showAsTexture(composer_.compose(*list, w, h));
    } else {
        showOnSurface(*list, exposed);
    }
    frame_.items.clear();  // let go of the pictures until the next draw
}

void Window::showOnSurface(const DrawList& list, bool exposed) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made anew after a resize
    if (!surface) {
        platform::logLine(std::string("cannot draw in the window: ") + SDL_GetError());
        return;
    }
    // The surface keeps what was drawn into it: only the changed blocks are drawn again,
    // unless the surface is not the one drawn into last.
    const bool whole = surface != shownSurface_ || surface->w != shownW_ || surface->h != shownH_;
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
        // The window's pixels take the composed ones as they are (the window ignores alpha):
        // the frame is composed straight into them.
        if (SDL_LockSurface(surface) != 0) {
            platform::logLine(std::string("cannot draw in the window: ") + SDL_GetError());
            return;
        }
        composer_.composeInto(list, PixelView(static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                                              size_t(surface->pitch) / 4), whole);
        SDL_UnlockSurface(surface);
    } else if (!copyFrame(composer_.compose(list, surface->w, surface->h), surface, composer_.changed(), whole)) {
        platform::logLine(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    shownSurface_ = surface;
    shownW_ = surface->w;
    shownH_ = surface->h;
    // Only the blocks that changed go to the screen, unless the window was uncovered.
    if (whole || exposed) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    shownRects_.clear();
    const PixelRect all{0, 0, surface->w, surface->h};
    for (const PixelRect& c : composer_.changed()) {
        const PixelRect r = c.intersected(all);
        if (!r.empty()) shownRects_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    }
    if (!shownRects_.empty()) SDL_UpdateWindowSurfaceRects(window_, shownRects_.data(), int(shownRects_.size()));
}

void Window::showAsTexture(const Image& img) {
    bool fresh = false;
    if (!frameTexture_ || frameTextureW_ != img.w || frameTextureH_ != img.h) {
        if (frameTexture_) SDL_DestroyTexture(frameTexture_);
        frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, img.w, img.h);
        if (!frameTexture_) {
            platform::logLine(std::string("cannot make the window's frame: ") + SDL_GetError());
            return;
        }
        // Every composed pixel is opaque: copy, do not blend.
        SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
        frameTextureW_ = img.w;
        frameTextureH_ = img.h;
        fresh = true;
    }
    // A new texture takes the whole frame, a kept one the block around what changed.
    PixelRect r{0, 0, img.w, img.h};
    if (!fresh) {
        r = {};
        for (const PixelRect& c : composer_.changed()) r = r.united(c);
    }
    if (!r.empty()) {
        const SDL_Rect area{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        SDL_UpdateTexture(frameTexture_, &area, img.px.data() + size_t(r.y0) * img.w + r.x0, img.w * 4);
    }
    SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace qv::sdl
