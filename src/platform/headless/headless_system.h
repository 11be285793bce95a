#pragma once
// The system of a headless run: "android" unless another name is given (--os); its device
// keys act as a phone's on Android, or on any system with --phone-keys (as in the window).
//
// Call line: "system.osName".
#include "platform/call_log.h"
#include "platform/system.h"

namespace qv::platform {

class HeadlessSystem : public System {
public:
    explicit HeadlessSystem(CallLog* log, std::string name = "android", bool phoneKeys = false);
    std::string osName() const override;
    bool phoneKeys() const override { return phoneKeys_ || name_ == "android"; }

private:
    CallLog* log_;
    std::string name_;
    bool phoneKeys_;
};

}  // namespace qv::platform
