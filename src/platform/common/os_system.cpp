/*
 * Settles the system's name once, at construction: a name given by the caller is kept as written,
 * otherwise SDL's platform name is used in lower case.
 */
#include "platform/common/os_system.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace qv::platform {

OsSystem::OsSystem(std::string overrideName, bool phoneKeys) : name_(std::move(overrideName)), phoneKeys_(phoneKeys) {
    if (!name_.empty()) return;
    name_ = SDL_GetPlatform();  // "Linux", "Android", "Windows", ...
    std::transform(name_.begin(), name_.end(), name_.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

}  // namespace qv::platform
