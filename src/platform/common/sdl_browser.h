#pragma once
// The system browser through SDL_OpenURL.
#include "platform/browser.h"

namespace qv::platform {

class SdlBrowser : public Browser {
public:
    bool open(const std::string& url) override;  // logs one line when it could not
};

}  // namespace qv::platform
