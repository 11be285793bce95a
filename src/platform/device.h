#pragma once
// The application's life on the device: activation, deactivation, the device keys,
// keep-awake and quitting.
#include <functional>

namespace qv::platform {

enum class DeviceKey { Back, Menu, Search };

// A key press that the game may stop from doing its default (closing the application).
struct KeyPress {
    DeviceKey key;
    bool cancelled = false;
    void cancelDefault() { cancelled = true; }
};

struct DeviceListener {
    std::function<void()> activated;         // the application came to the front
    std::function<void()> deactivated;       // it went to the background
    std::function<void(KeyPress&)> key;      // back, menu or search
    std::function<void()> quitRequested;     // the platform asks the game to end (window closed)
    std::function<void(bool held)> showHotspots;  // the window's show-hotspots key held or let go
};

class Device {
public:
    virtual ~Device() = default;
    virtual void setListener(DeviceListener l) = 0;
    virtual void keepAwake() = 0;
    virtual void quit() = 0;                 // ends the application after this tick
    virtual bool quitting() const = 0;
};

}  // namespace qv::platform
