#pragma once
// The browser of a headless run: opens nothing, records the address.
//
// Call line: "browser.open URL".
#include "platform/browser.h"
#include "platform/call_log.h"

namespace qv::platform {

class RecordingBrowser : public Browser {
public:
    explicit RecordingBrowser(CallLog* log) : log_(log) {}
    bool open(const std::string& url) override;

private:
    CallLog* log_;
};

}  // namespace qv::platform
