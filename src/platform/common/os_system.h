#pragma once
// The operating system's name, or the name given on the command line (--os), and whether
// the device keys act as a phone's (they do in the window, whatever the system).
#include <string>

#include "platform/system.h"

namespace qv::platform {

class OsSystem : public System {
public:
    explicit OsSystem(std::string overrideName = "", bool phoneKeys = false);
    std::string osName() const override { return name_; }
    bool phoneKeys() const override { return phoneKeys_; }

private:
    std::string name_;
    bool phoneKeys_;
};

}  // namespace qv::platform
