/*
 * Runs the game from the browser's repaint callback. Listener calls arrive through the exported
 * functions at the end, reach the page by the `running` pointer and only queue work in the stage;
 * inputQueued_ then makes the next frame tick. A frame polls the network when due, ticks, checks
 * for quitting, fits the canvas, draws if needed and spends what time is left on preparing
 * pictures. redraw_ forces a whole picture after a resize or a change of visibility; otherwise
 * only the changed blocks are copied to the canvas.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace qv::web {

using platform::DeviceKey;
using platform::KeyPress;

namespace {
WebPage* running = nullptr;  // the page the browser's loop and the listeners reach
}

WebPage::WebPage(Stage& stage, sdl::SdlDevice& device, platform::OsNetwork& network,
                 std::vector<std::function<void()>> afterFirstFrame)
    : stage_(stage), device_(device), network_(network), afterFirstFrame_(std::move(afterFirstFrame)) {}

WebPage::~WebPage() {
    // Only the page that is running clears the pointer, so destroying an earlier page leaves a
    // later one reachable.
    if (running == this) running = nullptr;
}

void WebPage::start() {
    running = this;
    // Set before setVisible, since clock() counts from here.
    start_ = emscripten_get_now();
    setVisible(EM_ASM_INT({ return document.hidden ? 0 : 1; }) != 0);
    // The browser calls frame() before each repaint; nothing after this line runs until then.
    emscripten_set_main_loop_arg(&WebPage::frameThunk, this, 0, 0);
}

void WebPage::frameThunk(void* self) { static_cast<WebPage*>(self)->frame(); }

int64_t WebPage::clock() const { return static_cast<int64_t>(emscripten_get_now() - start_); }

void WebPage::frame() {
    if (ended_) return;
    const double workStart = emscripten_get_now();
    int64_t now = clock();
    // The poll is queued as a stage event, and inputQueued_ makes the tick below run it in this
    // same frame. The next one counts from now, not from the due time: a frame at 2016 ms sets
    // 4016.
    if (now >= nextNetworkPoll_) {
        stage_.queueEvent([this] { network_.poll(); });
        inputQueued_ = true;
        nextNetworkPoll_ = now + kNetworkPollMs;
    }
    if (now >= stage_.nextWake() || inputQueued_) tick(now);
    // Asked after the tick, because the handlers that quit the device run inside it.
    if (device_.quitting()) {
        // The game has saved: the loop stops and the page says how to play again.
        ended_ = true;
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.qvEnded) Module.qvEnded(); });
        return;
    }
    // Comes before the draw so that a new canvas size is drawn in the same frame.
    fitCanvas();
    if (redraw_ || stage_.needsDraw()) draw();
    // draw() clears firstFrame_ only once it has shown a picture, so these jobs wait while the
    // canvas has no size. Each is taken off the list before it runs.
    if (!firstFrame_ && !afterFirstFrame_.empty()) {
        auto fn = std::move(afterFirstFrame_.front());
        afterFirstFrame_.erase(afterFirstFrame_.begin());
        fn();
        return;  // that was this frame's time
    }
    // What the stage may show next, one picture at a time while the frame has time left.
    while (emscripten_get_now() - workStart < kSliceMs && stage_.prepareNext()) {}
    // A frame that ran one of the jobs above has returned already and is not counted.
    longest_ = std::max(longest_, emscripten_get_now() - workStart);
}

void WebPage::tick(int64_t now) {
    sendPendingMove(pointer_);
    // Cleared before the stage's tick, so that input queued by a handler during it still brings a
    // tick in the next frame.
    inputQueued_ = false;
    stage_.tick(now);
}

double WebPage::takeLongestFrame() {
    double l = longest_;
    longest_ = 0;
    return l;
}

// ---- input ------------------------------------------------------------------------------

void WebPage::sendPendingMove(Point at) {
    // Many moves between two ticks reach the stage as one, at the point the caller gives: the
    // press's or release's own, or the latest pointer position from tick().
    if (!movePending_) return;
    stage_.queueMove(at);
    movePending_ = false;
}

void WebPage::press(Point p) {
    pointer_ = p;
    sendPendingMove(p);
    stage_.queuePress(p);
    pressToGame_ = true;
    inputQueued_ = true;
}

void WebPage::release(Point p) {
    pointer_ = p;
    // A release with no press before it moves pointer_ but is not sent to the stage.
    if (!pressToGame_) return;
    pressToGame_ = false;
    sendPendingMove(p);
    stage_.queueRelease(p);
    inputQueued_ = true;
}

// With nothing pressed, the move does not ask for a tick; it goes along with the next one that is
// due.
void WebPage::move(Point p) {
    pointer_ = p;
    movePending_ = true;
    if (pressToGame_) inputQueued_ = true;  // a drag follows the finger at once
}

void WebPage::queue(std::function<void()> fn) {
    stage_.queueEvent(std::move(fn));
    inputQueued_ = true;
}

void WebPage::key(DeviceKey k) {
    queue([this, k] {
        KeyPress press{k};
        if (auto fn = device_.listener().key) fn(press);
        // Read after the listener has run, so the listener can keep Back from quitting by setting
        // cancelled.
        if (k == DeviceKey::Back && !press.cancelled) device_.quit();
    });
}

void WebPage::showHotspots(bool held) {
    queue([this, held] {
        if (auto fn = device_.listener().showHotspots) fn(held);
    });
}

void WebPage::setVisible(bool visible) {
    // visible_ starts false, so a page that starts hidden queues nothing, and a repeated report
    // does not activate the game twice.
    if (visible == visible_) return;
    visible_ = visible;
    queue([this, visible] {
        const auto& l = device_.listener();
        if (auto fn = visible ? l.activated : l.deactivated) fn();
    });
    redraw_ = true;
    // A hidden page gets no frames: the game goes to the background now, not on return.
    if (!visible && running == this && !ended_) tick(clock());
}

// ---- drawing ----------------------------------------------------------------------------

void WebPage::fitCanvas() {
    // page.js sizes the canvas to the stage's place in the viewport, in device pixels.
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    if (w == canvasW_ && h == canvasH_) return;
    canvasW_ = w;
    canvasH_ = h;
    // The larger stretch factor, rounded to the nearest quarter and at least 1: 1.6 gives 6.4,
    // rounded to 6, so 1.5; 0.7 gives 1. Small resizes therefore often keep the raster scale.
    double s = std::max(double(w) / Stage::kWidth, double(h) / Stage::kHeight);
    s = std::max(1.0, std::round(s * 4) / 4);
    if (s != stage_.rasterScale()) stage_.setRasterScale(s);
    redraw_ = true;
}

void WebPage::draw() {
    // Returns with redraw_ still set, so the whole picture is shown once the canvas has a size.
    if (canvasW_ <= 0 || canvasH_ <= 0) return;
    const bool whole = redraw_;
    redraw_ = false;
    frame_ = stage_.drawList();
    const Image& img = composer_.compose(frame_, canvasW_, canvasH_);
    frame_.items.clear();  // let go of the pictures until the next draw
    show(img, whole);
    if (firstFrame_) {
        firstFrame_ = false;
        EM_ASM({ Module.qvFirstFrameAt = performance.now(); });
    }
}

void WebPage::show(const Image& img, bool whole) {
    const PixelRect all{0, 0, img.w, img.h};
    std::vector<PixelRect> blocks;
    if (whole) {
        blocks.push_back(all);
    } else {
        // Up to 8 blocks are sent one by one; from 9 on, a single rectangle around them all is
        // sent.
        blocks = composer_.changed();
        // Many small blocks (the snow) cost more as calls into the page than as pixels.
        if (blocks.size() > 8) {
            PixelRect u{};
            for (const PixelRect& r : blocks) u = u.united(r);
            blocks = {u};
        }
    }
    for (PixelRect r : blocks) {
        // Clipping to the image keeps the copy below from reading outside img.px.
        r = r.intersected(all);
        if (r.empty()) continue;
        const int w = r.x1 - r.x0, h = r.y1 - r.y0;
        rgba_.resize(size_t(w) * h * 4);
        uint8_t* to = rgba_.data();
        for (int y = r.y0; y < r.y1; ++y) {
            const uint32_t* from = img.px.data() + size_t(y) * img.w + r.x0;
            for (int x = 0; x < w; ++x, to += 4) {
                // The pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, while
                // the canvas wants the bytes R, G, B, A: 0xFF8040 becomes 255, 128, 64, 255. Alpha
                // is fixed at 255, as the canvas context is opaque.
                const uint32_t p = from[x];
                to[0] = uint8_t(p >> 16);
                to[1] = uint8_t(p >> 8);
                to[2] = uint8_t(p);
                to[3] = 255;
            }
        }
        // The array is a view of rgba_ in the program's own memory, not a copy. putImageData has
        // taken the pixels when it returns, so the next block may reuse the buffer.
        EM_ASM({
            var ctx = Module.qvCanvasContext ||
                      (Module.qvCanvasContext = Module.canvas.getContext('2d', {alpha: false}));
            ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4), $1, $2), $3, $4);
        }, rgba_.data(), w, h, r.x0, r.y0);
    }
}

}  // namespace qv::web

// ---- what page.js calls -------------------------------------------------------------------

extern "C" {

// Like the other exports, does nothing while no page is running.
EMSCRIPTEN_KEEPALIVE void qv_press(double x, double y) {
    if (qv::web::running) qv::web::running->press({x, y});
}
EMSCRIPTEN_KEEPALIVE void qv_release(double x, double y) {
    if (qv::web::running) qv::web::running->release({x, y});
}
EMSCRIPTEN_KEEPALIVE void qv_move(double x, double y) {
    if (qv::web::running) qv::web::running->move({x, y});
}
// 0 back, 1 menu, 2 search
EMSCRIPTEN_KEEPALIVE void qv_key(int k) {
    // Other numbers are dropped here, so the last branch below can only mean 2.
    if (!qv::web::running || k < 0 || k > 2) return;
    qv::web::running->key(k == 0 ? qv::platform::DeviceKey::Back : k == 1 ? qv::platform::DeviceKey::Menu : qv::platform::DeviceKey::Search);
}
EMSCRIPTEN_KEEPALIVE void qv_hotspots(int held) {
    if (qv::web::running) qv::web::running->showHotspots(held != 0);
}
EMSCRIPTEN_KEEPALIVE void qv_visible(int visible) {
    if (qv::web::running) qv::web::running->setVisible(visible != 0);
}
// Reading it starts a new measurement, so two readers would split the result.
EMSCRIPTEN_KEEPALIVE double qv_longest_frame() {
    return qv::web::running ? qv::web::running->takeLongestFrame() : 0;
}

}
