#pragma once
// Told of each input the platform hands the game, at the moment it hands it over: touches,
// device keys, the application going to the background and coming back, and the window's
// close button. The recorder of a play listens here.
#include "engine/geometry.h"
#include "platform/device.h"

namespace qv::platform {

class InputWatcher {
public:
    virtual ~InputWatcher() = default;
    virtual void pressed(Point p) = 0;
    virtual void moved(Point p) = 0;
    virtual void released(Point p) = 0;
    virtual void key(DeviceKey k) = 0;
    virtual void activated(bool front) = 0;  // true: to the front; false: to the background
    virtual void closeRequested() = 0;       // the window's close button (saves and quits)
};

}  // namespace qv::platform
