#pragma once
// The game in a browser page: one frame per call from the browser's animation loop (a page
// cannot block), the stage drawn into the page's canvas, touches and the mouse from the
// page's own listeners (page.js) as presses and releases, the browser's back and Escape as
// the back key, the page's visibility as the application's activation, and the pictures
// that may come next made in slices of the time a frame leaves over.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/draw_list.h"
#include "engine/frame_composer.h"
#include "engine/stage.h"
#include "platform/common/os_network.h"
#include "platform/sdl/sdl_device.h"

namespace qv::web {

class WebPage {
public:
    // What the first frame need not wait for: once it is on the page, one of `afterFirstFrame`
    // runs in each frame, in order, each in a frame of its own.
    WebPage(Stage& stage, sdl::SdlDevice& device, platform::OsNetwork& network,
            std::vector<std::function<void()>> afterFirstFrame = {});
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // Hands the page to the browser's loop; returns at once. Only one page runs at a time.
    void start();

    // From the page's listeners, in stage coordinates.
    void press(Point p);
    void release(Point p);
    void move(Point p);
    void key(platform::DeviceKey k);
    void showHotspots(bool held);
    void setVisible(bool visible);
    // Runs `fn` in the next tick, as a platform event.
    void queue(std::function<void()> fn);

    // The longest frame's work since the last call, in ms (for measuring).
    double takeLongestFrame();

private:
    static constexpr int64_t kNetworkPollMs = 2000;
    // What a frame may spend on pictures for later, counted from the frame's start; a
    // picture begun before this ends the slice.
    static constexpr double kSliceMs = 10;

    static void frameThunk(void* self);
    void frame();
    int64_t clock() const;
    void tick(int64_t now);
    // The move the page saw since the last one sent, to the stage ahead of what follows it.
    void sendPendingMove(Point at);
    void draw();
    void show(const Image& img, bool whole);
    void fitCanvas();

    Stage& stage_;
    sdl::SdlDevice& device_;
    platform::OsNetwork& network_;
    std::vector<std::function<void()>> afterFirstFrame_;  // what is left of it
    FrameComposer composer_;
    DrawList frame_;
    std::vector<uint8_t> rgba_;  // one block of the frame in the canvas's byte order

    double start_ = 0;
    int64_t nextNetworkPoll_ = kNetworkPollMs;
    int canvasW_ = 0, canvasH_ = 0;
    bool redraw_ = true;
    bool inputQueued_ = false;
    bool pressToGame_ = false;
    bool movePending_ = false;
    bool firstFrame_ = true;
    bool visible_ = false;
    bool ended_ = false;
    Point pointer_;
    double longest_ = 0;
};

}  // namespace qv::web
