#pragma once
// Network interfaces read from the operating system. The window loop calls poll() now and
// then; when the set of active interfaces changed, the change callbacks run.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/network.h"

namespace qv::platform {

class OsNetwork : public Network {
public:
    using Reader = std::function<std::vector<NetworkInterface>()>;

    OsNetwork();                          // reads the system's interfaces
    explicit OsNetwork(Reader reader);    // reads them through `reader` (tests)

    bool supported() const override { return true; }
    std::vector<NetworkInterface> interfaces() override { return reader_(); }
    void onChange(std::function<void()> fn) override { callbacks_.push_back(std::move(fn)); }

    // Re-reads the interfaces; runs the callbacks if the active ones changed since the
    // last read. Returns whether they changed.
    bool poll();

    // The system's interfaces, one entry per name, in the order the system lists them.
    static std::vector<NetworkInterface> readSystem();

private:
    std::set<std::string> active();

    Reader reader_;
    std::set<std::string> lastActive_;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace qv::platform
