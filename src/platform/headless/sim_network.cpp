/*
 * Keeps one connected flag that interfaces() reads at once, while the callbacks hear of a change
 * through a queued stage event.
 */
#include "platform/headless/sim_network.h"

namespace qv::platform {

SimNetwork::SimNetwork(Stage& stage, CallLog* log) : stage_(stage), log_(log) {}

bool SimNetwork::supported() const {
    if (log_) log_->add("network.supported");
    return true;
}

std::vector<NetworkInterface> SimNetwork::interfaces() {
    if (log_) log_->add("network.interfaces");
    return {{"lo", false}, {"wlan0", connected_}};
}

void SimNetwork::onChange(std::function<void()> fn) {
    if (log_) log_->add("network.onChange");
    callbacks_.push_back(std::move(fn));
}

void SimNetwork::setConnected(bool on) {
    if (on == connected_) return;
    connected_ = on;
    // Callbacks get no state: going off and on before the tick queues two events, and both find
    // connected_ true.
    stage_.queueEvent([this] {
        // A copy: a callback may register another one.
        auto callbacks = callbacks_;
        for (auto& fn : callbacks) fn();
    });
}

}  // namespace qv::platform
