#pragma once
// The operating system's name, or the name given on the command line (--os).
#include <string>

#include "platform/system.h"

namespace qv::platform {

class OsSystem : public System {
public:
    explicit OsSystem(std::string overrideName = "");
    std::string osName() const override { return name_; }

private:
    std::string name_;
};

}  // namespace qv::platform
