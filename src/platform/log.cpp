#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace qv::platform {

void logLine(const std::string& line) {
    // One write per message, with any line breaks flattened, so each message stays one line.
    std::string out = "quarvel: " + line;
    std::replace(out.begin(), out.end(), '\n', ' ');
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
}

}  // namespace qv::platform
