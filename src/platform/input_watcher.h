#pragma once
// Told of each input the platform hands the game, at the moment it hands it over: touches,
// device keys, the application going to the background and coming back, and the window's
// close button, each with the time on the game's clock (ms) at which it came. The recorder of a
// play listens here.
#include <cstdint>

#include "engine/geometry.h"
#include "platform/device.h"

namespace qv::platform {

class InputWatcher {
public:
    virtual ~InputWatcher() = default;
    virtual void pressed(Point p, int64_t ms) = 0;
    virtual void moved(Point p, int64_t ms) = 0;
    virtual void released(Point p, int64_t ms) = 0;
    virtual void key(DeviceKey k, int64_t ms) = 0;
    virtual void activated(bool front, int64_t ms) = 0;  // true: to the front; false: to the background
    virtual void closeRequested() = 0;       // the window's close button (saves and quits)
};

}  // namespace qv::platform
