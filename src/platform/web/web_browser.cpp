#include "platform/web/web_browser.h"

#include <emscripten.h>

#include "platform/log.h"

namespace qv::web {

bool WebBrowser::open(const std::string& url) {
    // Within the few seconds after a touch the browser lets a page open a tab.
    bool opened = EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank') ? 1 : 0; }, url.c_str()) != 0;
    if (!opened) platform::logLine("the browser did not open " + url + " in a new tab");
    return opened;
}

}  // namespace qv::web
