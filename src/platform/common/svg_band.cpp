#include "platform/common/svg_band.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "engine/numbers.h"

namespace qv::platform {

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

struct Attribute {
    std::string_view name, value, text;  // text: the whole attribute as written
};

// The attributes of an opening tag (after its name); false if it is not laid out as one.
bool attributesOf(std::string_view tag, size_t at, std::vector<Attribute>& out) {
    for (;;) {
        while (at < tag.size() && space(tag[at])) ++at;
        if (at >= tag.size() || tag[at] == '/' ) return true;
        const size_t from = at;
        while (at < tag.size() && !space(tag[at]) && tag[at] != '=') ++at;
        const std::string_view name = tag.substr(from, at - from);
        while (at < tag.size() && space(tag[at])) ++at;
        if (name.empty() || at >= tag.size() || tag[at] != '=') return false;
        ++at;
        while (at < tag.size() && space(tag[at])) ++at;
        if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return false;
        const size_t close = tag.find(tag[at], at + 1);
        if (close == std::string_view::npos) return false;
        out.push_back({name, tag.substr(at + 1, close - at - 1), tag.substr(from, close + 1 - from)});
        at = close + 1;
    }
}

// Numbers separated by white space or commas, as many as `out` holds.
bool numbers(std::string_view text, double* out, size_t n) {
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        while (at < text.size() && (space(text[at]) || text[at] == ',')) ++at;
        const size_t from = at;
        while (at < text.size() && !space(text[at]) && text[at] != ',') ++at;
        if (!readNumber(text.substr(from, at - from), out[i]) || !std::isfinite(out[i])) return false;
    }
    while (at < text.size() && (space(text[at]) || text[at] == ',')) ++at;
    return at == text.size();
}

// A length in user units: a number, or one in px.
bool length(std::string_view text, double& out) {
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    return numbers(text, &out, 1) && out > 0;
}

// Percentages only where they are of a shape's own box (gradients and their stops), and no
// user-space gradient: everything else would follow the band's smaller viewport.
bool independentOfTheViewport(const std::string& svg) {
    if (svg.find("userSpaceOnUse") != std::string::npos) return false;
    for (size_t pc = svg.find('%'); pc != std::string::npos; pc = svg.find('%', pc + 1)) {
        const size_t open = svg.rfind('<', pc);
        if (open == std::string::npos) return false;
        const std::string_view tag = std::string_view(svg).substr(open + 1);
        bool ok = false;
        for (std::string_view name : {"radialGradient", "linearGradient", "stop"})
            ok = ok || (tag.substr(0, name.size()) == name && tag.size() > name.size() && (space(tag[name.size()]) || tag[name.size()] == '/'));
        if (!ok) return false;
    }
    return true;
}

std::string text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

}  // namespace

bool svgBand(const std::string& svg, int w, int h, int y0, int y1, std::string& out) {
    if (w <= 0 || h <= 0 || y0 < 0 || y1 > h || y0 >= y1) return false;
    const size_t open = svg.find("<svg");
    if (open == std::string::npos) return false;
    const size_t close = svg.find('>', open);
    if (close == std::string::npos) return false;
    const std::string_view tag = std::string_view(svg).substr(open, close - open);
    std::vector<Attribute> attributes;
    if (tag.size() < 5 || !space(tag[4]) || !attributesOf(tag, 4, attributes)) return false;
    double ownW = 0, ownH = 0, box[4] = {0, 0, 0, 0};
    bool hasW = false, hasH = false, hasBox = false;
    std::string kept;
    for (const Attribute& a : attributes) {
        if (a.name == "width") hasW = length(a.value, ownW);
        else if (a.name == "height") hasH = length(a.value, ownH);
        else if (a.name == "viewBox") hasBox = numbers(a.value, box, 4) && box[2] > 0 && box[3] > 0;
        else if (a.name == "preserveAspectRatio") continue;  // the same aspect throughout
        else kept += " " + std::string(a.text);
    }
    if (!hasW || !hasH || !hasBox || !independentOfTheViewport(svg)) return false;
    // The drawing's own aspect in the viewBox, and drawn at it: the same scale both ways, as
    // the rasteriser reckons it (in float).
    if (std::abs(box[2] / box[3] - ownW / ownH) > 1e-9 * (ownW / ownH)) return false;
    const float scale = float(w) / float(ownW);
    if (scale != float(h) / float(ownH)) return false;
    // Rows y0..y1 of the device are these of the drawing's own height, and of the viewBox.
    const double unitsPerRow = box[3] / ownH / scale;
    const double bandH = (y1 - y0) / double(scale);
    out.reserve(svg.size() + 128);
    out.assign(svg, 0, open);
    out += "<svg" + kept + " width=\"" + text(ownW) + "\" height=\"" + text(bandH) + "\" viewBox=\"" + text(box[0]) + " " +
           text(box[1] + y0 * unitsPerRow) + " " + text(box[2]) + " " + text((y1 - y0) * unitsPerRow) + "\" preserveAspectRatio=\"none\"";
    out.append(svg, close, std::string::npos);
    return true;
}

}  // namespace qv::platform
