#pragma once
// Addresses open in a new tab of the browser the game runs in, beside the game's own.
#include "platform/browser.h"

namespace qv::web {

class WebBrowser : public platform::Browser {
public:
    bool open(const std::string& url) override;
};

}  // namespace qv::web
