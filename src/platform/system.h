#pragma once
#include <string>

namespace qv::platform {

class System {
public:
    virtual ~System() = default;
    virtual std::string osName() const = 0;  // "android", "linux", ...
};

}  // namespace qv::platform
