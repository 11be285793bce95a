#include "engine/numbers.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace qv {

// Where the standard library has no floating-point charconv (the browser build's), the C
// library's conversions stand in: the shortest precision that reads back the same.
#if defined(__cpp_lib_to_chars)

std::string numberText(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool readNumber(std::string_view text, double& out) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return false;
    out = v;
    return true;
}

#else

std::string numberText(double v) {
    char buf[32];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

bool readNumber(std::string_view text, double& out) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (c == ' ' || c == '\t' || c == '\n' || c == '+' || c == 'x' || c == 'X') return false;
    std::string s(text);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return false;
    out = v;
    return true;
}

#endif

}  // namespace qv
