/*
 * Finds which network interfaces are in use and reports when that set changes. The constructor
 * takes a first reading as the baseline; each poll takes another, compares it with the last one
 * kept and runs the registered callbacks if the two differ.
 */
#include "platform/common/os_network.h"

#include <algorithm>

#if defined(__linux__)
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace qv::platform {

OsNetwork::OsNetwork() : OsNetwork(&OsNetwork::readSystem) {}

OsNetwork::OsNetwork(Reader reader) : reader_(std::move(reader)) { lastActive_ = active(); }

std::vector<NetworkInterface> OsNetwork::readSystem() {
    std::vector<NetworkInterface> out;
#if defined(__linux__)
    ifaddrs* list = nullptr;
    // A failed read gives an empty list, the same as a system other than Linux.
    if (getifaddrs(&list) != 0) return out;
    // getifaddrs gives one entry per address; the flags belong to the interface.
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
        auto it = std::find_if(out.begin(), out.end(), [&](const NetworkInterface& n) { return n.name == a->ifa_name; });
        if (it == out.end())
            out.push_back({a->ifa_name, up});
        else
            it->active = it->active || up;
    }
    freeifaddrs(list);
#endif
    return out;
}

std::set<std::string> OsNetwork::active() {
    std::set<std::string> names;
    for (const auto& n : reader_())
        if (n.active) names.insert(n.name);
    return names;
}

bool OsNetwork::poll() {
    auto now = active();
    if (now == lastActive_) return false;
    // Stored before the callbacks run, so a callback that polls again does not see the same change
    // twice.
    lastActive_ = std::move(now);
    // A callback may register another one: run the ones present now.
    auto callbacks = callbacks_;
    for (auto& fn : callbacks)
        if (fn) fn();
    return true;
}

}  // namespace qv::platform
