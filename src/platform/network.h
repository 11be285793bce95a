#pragma once
// Network interfaces and their changes.
#include <functional>
#include <string>
#include <vector>

namespace qv::platform {

struct NetworkInterface {
    std::string name;
    bool active = false;  // up, running and not loopback
};

class Network {
public:
    virtual ~Network() = default;
    virtual bool supported() const = 0;  // the platform offers network information
    virtual std::vector<NetworkInterface> interfaces() = 0;
    virtual void onChange(std::function<void()> fn) = 0;
};

}  // namespace qv::platform
