#pragma once
#include <string>

namespace qv::platform {

class Browser {
public:
    virtual ~Browser() = default;
    // Opens the address in the system browser; false if the platform could not.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace qv::platform
