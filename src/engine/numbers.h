#pragma once
// Decimal numbers as text, the same on every standard library: the shortest text that reads
// back as the same double, and reading a whole text as one.
#include <string>
#include <string_view>

namespace qv {

std::string numberText(double v);  // "0", "12.5", "1e+20"
// The whole of `text` as a number in the C library's form, without sign '+', spaces or hex;
// false (out untouched) otherwise.
bool readNumber(std::string_view text, double& out);

}  // namespace qv
