#pragma once
// The system of a headless run: "android" unless another name is given (--os).
//
// Call line: "system.osName".
#include "platform/call_log.h"
#include "platform/system.h"

namespace qv::platform {

class HeadlessSystem : public System {
public:
    explicit HeadlessSystem(CallLog* log, std::string name = "android");
    std::string osName() const override;

private:
    CallLog* log_;
    std::string name_;
};

}  // namespace qv::platform
