#pragma once
// The game in a desktop window: the stage stretched over the whole window, the mouse acting
// as the finger, a few keys standing for the device keys, and a loop that sleeps whenever
// nothing animates and no timer is due.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/frame_composer.h"
#include "engine/geometry.h"
#include "engine/stage.h"
#include "platform/common/os_network.h"
#include "platform/input_watcher.h"
#include "platform/touch_route.h"
#include "platform/overlay.h"
#include "platform/sdl/sdl_device.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_Cursor;
union SDL_Event;

namespace qv::sdl {

struct WindowOptions {
    // The frame is composed on the CPU either way; with this it is shown through an
    // accelerated renderer's texture (worth it with a GPU), else written into the window's
    // own surface, which costs least without one.
    bool acceleratedRenderer = false;
    // Told of every input handed to the game (the recorder of --record); null: none.
    platform::InputWatcher* watcher = nullptr;
};

// For measuring room switches in the window: startMs after the first frame, then every stepMs, the game
// is sent to the next screen by `show` (run inside a tick); the window logs the longest
// frame of each step and ends the run holdMs after the last step began.
struct MeasureTour {
    // For measuring start-up: when main began (Unix time, ms) and the stages passed since, as
    // "name +ms" from then, logged with the first frame with the window's own.
    double mainStartUnixMs = 0;
    std::string startMarks;
    std::vector<std::string> screens;
    int64_t startMs = 2000;
    int64_t stepMs = 2000;
    int64_t holdMs = 2000;
    std::function<void(const std::string&)> show;
};

// Runs the game in a window until the device quits; returns 0 then, 1 if no window opened
// or the window was destroyed from outside (the game has saved in both ends of a run).
int runWindow(Stage& stage, SdlDevice& device, platform::OsNetwork* network,
              platform::Overlay* overlay, const WindowOptions& options,
              MeasureTour tour = {});

// The time of day, ms since 1970 (start-up measurement counts from a script's clock).
double unixTimeMs();

// Device pixels per stage pixel for a window of w x h pixels: the larger of the two stretch
// factors, in steps of a quarter, at least 1.
double rasterScaleFor(int w, int h);

class Window {
public:
    Window(Stage& stage, SdlDevice& device, platform::OsNetwork* network,
           platform::Overlay* overlay, const WindowOptions& options, MeasureTour tour = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open();  // logs why not
    int run();

private:
    static constexpr int64_t kNetworkPollMs = 2000;

    int64_t clock() const;
    void handle(const SDL_Event& e);
    void press(Point p);
    void release(Point p);
    void key(platform::DeviceKey k);
    void showHotspots(bool held);
    void setActive(bool active);
    void resized();
    void tick(int64_t now);
    void updateCursor();
    void draw();
    void outputSize(int& w, int& h) const;  // the window's size in pixels
    // Composes the list into the window's own surface and shows what changed; `exposed`:
    // the window was uncovered or resized, so all of it is shown again.
    void showOnSurface(const DrawList& list, bool exposed);
    void showAsTexture(const Image& img);
    Point toStage(int x, int y) const;
    // The window's close button, or the window gone: the game saves, then quits.
    void requestQuit();
    void endForGoneWindow();  // one line, then requestQuit
    void lastSave();          // the display connection broke: save now, for the process ends
    // The measurement tour: notes a frame's work, advances the steps; false ends the run.
    bool measureFrame(int64_t now, double workMs, bool drew);

    Stage& stage_;
    SdlDevice& device_;
    platform::OsNetwork* network_;
    platform::Overlay* overlay_;
    WindowOptions options_;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    FrameComposer composer_;
    SDL_Surface* shownSurface_ = nullptr;  // the window's surface the last frame went into
    int shownW_ = 0, shownH_ = 0;
    std::vector<SDL_Rect> shownRects_;     // the blocks of the surface shown last
    SDL_Texture* frameTexture_ = nullptr;  // the composed frame
    int frameTextureW_ = 0, frameTextureH_ = 0;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool videoReady_ = false;
    double openedUnixMs_ = 0;  // when the window was open (Unix time, ms)

    uint64_t start_ = 0;
    int64_t nextNetworkPoll_ = 0;
    bool active_ = false;
    bool inputQueued_ = false;   // events wait in the stage's queue for a tick
    bool pointerMoved_ = false;
    bool redraw_ = true;         // exposed or resized: draw even if the stage did not change
    bool gone_ = false;          // the window was destroyed from outside
    Point pointer_;
    DrawList frame_;

    MeasureTour tour_;
    size_t tourStep_ = 0;        // steps started so far
    int64_t tourNext_ = -1;      // when the next step starts; -1 before the first frame
    double tourLongest_ = 0;     // the longest frame of the current step, ms
    platform::TouchRoute touches_;  // press, move and release on their way to the stage
};

}  // namespace qv::sdl
