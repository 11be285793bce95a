#pragma once
// One-line messages for the player's console and the test logs.
#include <string>

namespace qv::platform {

void logLine(const std::string& line);

}  // namespace qv::platform
