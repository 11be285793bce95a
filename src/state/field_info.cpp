/*
 * Converts field values to text and back through overloads picked by the value's C++ type, which
 * lets one accessor macro serve every kind of field. The number parsers and the list parser share
 * parseWhole, which accepts a text only if all of it is used. Failures come back as messages
 * quoting the whole input.
 */
#include "state/field_info.h"

#include <charconv>
#include <system_error>

#include "engine/numbers.h"

namespace qv {

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Parses the whole of `text` as a number of type T with std::from_chars.
template <class T>
bool parseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // For an int, "12x" stops before the end and "3000000000" is out of range; both fail before
    // out is touched. from_chars also refuses leading spaces and a plus sign.
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

// For a double, overload resolution prefers this non-template to the template above, so from_chars
// is not used directly here.
bool parseWhole(std::string_view text, double& out) { return readNumber(text, out); }

}  // namespace

const char* kindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "Boolean";
        case FieldKind::Int: return "whole number";
        case FieldKind::Number: return "number";
        case FieldKind::Text: return "text";
        case FieldKind::IntList: return "list of item ids";
    }
    return "?";
}

std::string fieldText(bool value) { return value ? "true" : "false"; }

std::string fieldText(int value) { return std::to_string(value); }

std::string fieldText(double value) {
    return numberText(value);
}

std::string fieldText(const std::string& value) { return value; }

std::string fieldText(const std::vector<int>& value) {
    std::string out;
    for (int id : value) {
        if (!out.empty()) out += ' ';
        out += std::to_string(id);
    }
    return out;
}

std::string parseField(std::string_view text, bool& out) {
    if (text == "true") out = true;
    else if (text == "false") out = false;
    else return "not a Boolean: " + quoted(text) + " (true or false)";
    return {};
}

std::string parseField(std::string_view text, int& out) {
    if (!parseWhole(text, out)) return "not a whole number: " + quoted(text);
    return {};
}

std::string parseField(std::string_view text, double& out) {
    if (!parseWhole(text, out)) return "not a number: " + quoted(text);
    return {};
}

std::string parseField(std::string_view text, std::string& out) {
    out = std::string(text);
    return {};
}

std::string parseField(std::string_view text, std::vector<int>& out) {
    // Collected apart and moved into out only at the end, so a bad entry late in the text leaves
    // the old list whole. "3, 7 12" gives 3, 7, 12; a text of separators alone gives an empty
    // list. Ids are not checked for range or repeats here.
    std::vector<int> list;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ' || text[pos] == ',') {
            ++pos;
            continue;
        }
        size_t end = text.find_first_of(" ,", pos);
        if (end == std::string_view::npos) end = text.size();
        int id = 0;
        if (!parseWhole(text.substr(pos, end - pos), id))
            return "not a list of whole numbers: " + quoted(text);
        list.push_back(id);
        pos = end;
    }
    out = std::move(list);
    return {};
}

}  // namespace qv
