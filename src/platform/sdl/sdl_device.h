#pragma once
// The application's life in a desktop window. The window loop reads the listener to pass on
// focus changes, device keys and the window's close button, and stops once quitting().
#include "platform/device.h"

namespace qv::sdl {

class SdlDevice : public platform::Device {
public:
    void setListener(platform::DeviceListener l) override { listener_ = std::move(l); }
    const platform::DeviceListener& listener() const { return listener_; }
    void keepAwake() override;
    void quit() override { quitting_ = true; }
    bool quitting() const override { return quitting_; }

private:
    platform::DeviceListener listener_;
    bool quitting_ = false;
};

}  // namespace qv::sdl
