#pragma once
// The game in a desktop window: the stage stretched over the whole window, the mouse acting
// as the finger, a few keys standing for the device keys, and a loop that sleeps whenever
// nothing animates and no timer is due.
#include <cstdint>
#include <memory>

#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/stage.h"
#include "platform/common/os_network.h"
#include "platform/overlay.h"
#include "platform/sdl/sdl_device.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;
union SDL_Event;

namespace qv::sdl {

class TextureCache;

struct WindowOptions {
    // The accelerated renderer goes through OpenGL, which on a machine without a GPU is a
    // software OpenGL and costs more than SDL's own software renderer.
    bool acceleratedRenderer = false;
};

// Runs the game in a window until the device quits; returns 0 then, 1 if no window opened
// or the window was destroyed from outside (the game has saved in both ends of a run).
int runWindow(Stage& stage, SdlDevice& device, platform::OsNetwork* network,
              platform::Overlay* overlay, const WindowOptions& options);

// Device pixels per stage pixel for a window of w x h pixels: the larger of the two stretch
// factors, in steps of a quarter, at least 1.
double rasterScaleFor(int w, int h);

class Window {
public:
    Window(Stage& stage, SdlDevice& device, platform::OsNetwork* network,
           platform::Overlay* overlay, const WindowOptions& options);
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
    void setActive(bool active);
    void resized();
    void tick(int64_t now);
    void updateCursor();
    void draw();
    Point toStage(int x, int y) const;
    bool gameTakesInput() const { return !overlay_ || !overlay_->blocksInput(); }
    // The window's close button, or the window gone: the game saves, then quits.
    void requestQuit();
    void endForGoneWindow();  // one line, then requestQuit
    void lastSave();          // the display connection broke: save now, for the process ends

    Stage& stage_;
    SdlDevice& device_;
    platform::OsNetwork* network_;
    platform::Overlay* overlay_;
    WindowOptions options_;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool videoReady_ = false;

    uint64_t start_ = 0;
    int64_t nextNetworkPoll_ = 0;
    bool active_ = false;
    bool inputQueued_ = false;   // events wait in the stage's queue for a tick
    bool pressToGame_ = false;   // the current press went to the game (so does its release)
    bool movePending_ = false;   // pointer moves are folded into one per tick
    bool pointerMoved_ = false;
    bool redraw_ = true;         // exposed or resized: draw even if the stage did not change
    bool gone_ = false;          // the window was destroyed from outside
    Point pointer_;
    DrawList frame_;
};

}  // namespace qv::sdl
