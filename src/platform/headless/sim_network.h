#pragma once
// The network of a headless run: the driver switches it on (one active interface, "wlan0")
// or off (every interface inactive). A change reaches the onChange callbacks as a platform
// event on the stage's next tick.
//
// Call lines: "network.supported", "network.interfaces", "network.onChange".
#include "engine/stage.h"
#include "platform/call_log.h"
#include "platform/network.h"

namespace qv::platform {

class SimNetwork : public Network {
public:
    SimNetwork(Stage& stage, CallLog* log);

    bool supported() const override;
    std::vector<NetworkInterface> interfaces() override;
    void onChange(std::function<void()> fn) override;

    // The driver's side. Setting the state it already has changes nothing.
    void setConnected(bool on);
    bool connected() const { return connected_; }

private:
    Stage& stage_;
    CallLog* log_;
    bool connected_ = true;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace qv::platform
