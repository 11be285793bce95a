/*
 * Reports a fixed system name, logging each osName() query when there is a log; an empty name
 * becomes "android".
 */
#include "platform/headless/headless_system.h"

namespace qv::platform {

HeadlessSystem::HeadlessSystem(CallLog* log, std::string name, bool phoneKeys)
    : log_(log), name_(name.empty() ? "android" : std::move(name)), phoneKeys_(phoneKeys) {}

std::string HeadlessSystem::osName() const {
    if (log_) log_->add("system.osName");
    return name_;
}

}  // namespace qv::platform
