#pragma once
// The device of a headless run: the driver fires activation, deactivation and the device keys,
// each delivered to the game as a platform event on the stage's next tick.
//
// Call lines: "device.setListener", "device.keepAwake", "device.quit", and
// "device.keyDefault KEY" when the game let a key's default action happen (for back, the
// platform closes the application, as a phone does).
#include "engine/stage.h"
#include "platform/call_log.h"
#include "platform/device.h"

namespace qv::platform {

class HeadlessDevice : public Device {
public:
    HeadlessDevice(Stage& stage, CallLog* log);

    void setListener(DeviceListener l) override;
    void keepAwake() override;
    void quit() override;
    bool quitting() const override { return quitting_; }

    // The driver's side; each queues the listener call for the next tick.
    void activate();
    void deactivate();
    void pressKey(DeviceKey key);

    int keepAwakeCalls() const { return keepAwakeCalls_; }

    static const char* keyName(DeviceKey key);

private:
    void note(const std::string& call);

    Stage& stage_;
    CallLog* log_;
    DeviceListener listener_;
    bool quitting_ = false;
    int keepAwakeCalls_ = 0;
};

}  // namespace qv::platform
