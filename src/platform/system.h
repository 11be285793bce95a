#pragma once
#include <string>

namespace qv::platform {

class System {
public:
    virtual ~System() = default;
    virtual std::string osName() const = 0;  // "android", "linux", ...
    // Whether the device keys act as a phone's: the back key leads to the exit dialog even
    // where no advert is shown (the desktop window plays the phone).
    virtual bool phoneKeys() const { return osName() == "android"; }
};

}  // namespace qv::platform
