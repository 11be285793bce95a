/*
 * Logs the address when there is a log and reports success.
 */
#include "platform/headless/recording_browser.h"

namespace qv::platform {

bool RecordingBrowser::open(const std::string& url) {
    if (log_) log_->add("browser.open " + url);
    return true;
}

}  // namespace qv::platform
