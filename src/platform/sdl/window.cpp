#include <cstdlib>
#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/sdl/display_loss.h"
#include "platform/sdl/texture_cache.h"

namespace qv::sdl {

using platform::DeviceKey;
using platform::KeyPress;

double rasterScaleFor(int w, int h) {
    double s = std::max(double(w) / Stage::kWidth, double(h) / Stage::kHeight);
    return std::max(1.0, std::round(s * 4) / 4);
}

int runWindow(Stage& stage, SdlDevice& device, platform::OsNetwork* network,
              platform::Overlay* overlay, const WindowOptions& options) {
    Window window(stage, device, network, overlay, options);
    if (!window.open()) return 1;
    return window.run();
}

Window::Window(Stage& stage, SdlDevice& device, platform::OsNetwork* network,
               platform::Overlay* overlay, const WindowOptions& options)
    : stage_(stage), device_(device), network_(network), overlay_(overlay), options_(options) {}

Window::~Window() {
    watchDisplay(nullptr);  // nothing of this window's is left to save
    textures_.reset();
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
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        platform::logLine(std::string("cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    textures_ = std::make_unique<TextureCache>(renderer_);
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
        if (due) tick(now);
        if (device_.quitting()) break;
        if (pointerMoved_ || due) updateCursor();
        if (redraw_ || stage_.needsDraw() || (overlay_ && overlay_->changed())) {
            draw();
            // For measuring start-up: end the run once the first frame is on the screen.
            if (std::getenv("QUARVEL_EXIT_AFTER_FIRST_FRAME")) {
                platform::logLine("first frame drawn " + std::to_string(clock()) + " ms after the window's clock started");
                break;
            }
        }
    }
    return gone_ ? 1 : 0;
}

void Window::tick(int64_t now) {
    if (movePending_) {
        stage_.queueMove(pointer_);
        movePending_ = false;
    }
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
        if (gameTakesInput()) {
            movePending_ = true;
            if (pressToGame_) inputQueued_ = true;  // a drag follows the finger at once
        }
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: key(DeviceKey::Back); break;
        case SDLK_F2: case SDLK_MENU: case SDLK_APPLICATION: key(DeviceKey::Menu); break;
        case SDLK_F3: case SDLK_AC_SEARCH: key(DeviceKey::Search); break;
        default: break;
        }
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
    if (overlay_ && overlay_->press(p)) return;
    if (!gameTakesInput()) return;
    if (movePending_) {
        stage_.queueMove(p);
        movePending_ = false;
    }
    stage_.queuePress(p);
    pressToGame_ = true;
    inputQueued_ = true;
}

void Window::release(Point p) {
    pointer_ = p;
    pointerMoved_ = true;
    if (!pressToGame_) return;
    pressToGame_ = false;
    if (movePending_) {
        stage_.queueMove(p);
        movePending_ = false;
    }
    stage_.queueRelease(p);
    inputQueued_ = true;
}

void Window::key(DeviceKey k) {
    stage_.queueEvent([this, k] {
        KeyPress press{k};
        if (auto fn = device_.listener().key) fn(press);
        if (k == DeviceKey::Back && !press.cancelled) device_.quit();
    });
    inputQueued_ = true;
}

void Window::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    stage_.queueEvent([this, active] {
        const auto& l = device_.listener();
        if (auto fn = active ? l.activated : l.deactivated) fn();
    });
    inputQueued_ = true;
}

void Window::resized() {
    int w = Stage::kWidth, h = Stage::kHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    double s = rasterScaleFor(w, h);
    if (s != stage_.rasterScale()) stage_.setRasterScale(s);
    redraw_ = true;
}

void Window::updateCursor() {
    pointerMoved_ = false;
    bool hand = gameTakesInput() && stage_.handAt(pointer_);
    if (hand == handShown_) return;
    handShown_ = hand;
    if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
}

void Window::draw() {
    redraw_ = false;
    int w = Stage::kWidth, h = Stage::kHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const double kx = double(w) / Stage::kWidth, ky = double(h) / Stage::kHeight;
    frame_ = stage_.drawList();
    if (overlay_) overlay_->draw(frame_);

    uint32_t bg = frame_.background;
    SDL_SetRenderDrawColor(renderer_, (bg >> 16) & 255, (bg >> 8) & 255, bg & 255, 255);
    SDL_RenderClear(renderer_);
    textures_->beginDraw();
    bool clipping = false;
    for (const DrawItem& item : frame_.items) {
        if (item.alpha <= 0 || !item.image || item.image->empty()) continue;
        if (item.clipped) {
            SDL_Rect r{int(std::lround(item.clip.x * kx)), int(std::lround(item.clip.y * ky)),
                       int(std::lround(item.clip.w * kx)), int(std::lround(item.clip.h * ky))};
            if (r.w <= 0 || r.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &r);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        const Affine& t = item.transform;
        // Split the transform into scale, rotation and a flip; the window's stretch is
        // applied to the result.
        double sx = std::hypot(t.a, t.b);
        if (sx < 1e-9) continue;
        double sy = (t.a * t.d - t.b * t.c) / sx;
        if (std::abs(sy) < 1e-9) continue;
        SDL_Texture* tex = textures_->texture(item);
        if (!tex) continue;
        double iw = item.image->w, ih = item.image->h;
        double angle = std::atan2(t.b, t.a) * 180.0 / 3.14159265358979323846;
        if (std::abs(angle) < 1e-6 && sy > 0) {
            SDL_FRect dst{float(t.tx * kx), float(t.ty * ky), float(iw * sx * kx), float(ih * sy * ky)};
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        } else {
            // Rotate about the picture's centre, which the transform places exactly.
            Point c = t.apply({iw / 2, ih / 2});
            double dw = iw * sx * kx, dh = ih * std::abs(sy) * ky;
            SDL_FRect dst{float(c.x * kx - dw / 2), float(c.y * ky - dh / 2), float(dw), float(dh)};
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr,
                              sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
    frame_.items.clear();  // let go of the pictures until the next draw
}

}  // namespace qv::sdl
