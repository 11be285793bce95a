/*
 * Turns a content folder's JSON clip files into checked class definitions and answers questions
 * about them: classes by name, hit tests, and the paths of pictures and fonts.
 * ContentLibrary::load runs the steps in order. addClipsFolder passes the files to addJson, which
 * parses and range-checks one class at a time, and validate then looks at what needs the whole
 * set: references between classes, picture and font files, nesting and clip totals. The small
 * readers in the unnamed namespace share a Where, which carries the file and class, so a bad value
 * ends in a ContentError that names its place. validate also writes to the definitions, filling in
 * picture sizes that the clip files left out, so they are complete only after it has run.
 */
#include "content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string_view>

#include "engine/numbers.h"

namespace qv {

namespace fs = std::filesystem;
using nlohmann::json;

// Tests a point in the same coordinates as the area. A circle's edge counts as inside. Pixels has
// no geometry here and answers false, so whoever handles that kind must test the drawn pixels
// itself.
bool HitArea::contains(Point p) const {
    switch (kind) {
        case Kind::Rect: return rect.contains(p);
        case Kind::Circle: {
            double dx = p.x - centre.x, dy = p.y - centre.y;
            return dx * dx + dy * dy <= radius * radius;
        }
        case Kind::Polygon: {
            // Even-odd rule: a ray to the right of the point flips `in` at each edge it crosses.
            // For the square (0,0) (10,0) (10,10) (0,10) and the point (5,5), the edge at x = 10
            // flips it and the edge at x = 0 does not, so the point is inside.
            bool in = false;
            size_t n = points.size();
            // j trails i by one and starts at the last point, which closes the outline. With no
            // points, n - 1 wraps round, but the loop does not run and j is not used.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                // The first half holds only if the edge's ends lie on different sides of the
                // point's height. That also rules out horizontal edges, for which the division by
                // b.y - a.y would be by zero.
                if ((a.y > p.y) != (b.y > p.y) &&
                    p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    in = !in;
            }
            return in;
        }
        case Kind::None:
        case Kind::Pixels: return false;
    }
    return false;
}

// The smallest upright rectangle round the shape. None, Pixels and a polygon without points give a
// default Rect, so a caller cannot tell these apart by the result.
Rect HitArea::bounds() const {
    switch (kind) {
        case Kind::Rect: return rect;
        case Kind::Circle: return {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
        case Kind::Polygon: {
            // The running extremes start from the first point, so there must be one.
            if (points.empty()) return {};
            double l = points[0].x, t = points[0].y, r = l, b = t;
            for (auto& q : points) {
                l = std::min(l, q.x); t = std::min(t, q.y);
                r = std::max(r, q.x); b = std::max(b, q.y);
            }
            return {l, t, r - l, b - t};
        }
        default: return {};
    }
}

// Frames are numbered from 1, which leaves 0 free to mean an unknown label.
int ClassDef::frameOf(const std::string& label) const {
    auto it = labels.find(label);
    return it == labels.end() ? 0 : it->second;
}

namespace {

// Whole numbers in clip files (frames, labels, keys) stay well inside int, so that the
// arithmetic on them cannot overflow.
constexpr int kMinInteger = -1000000000;
constexpr int kMaxInteger = 1000000000;
// A text's outline or shadow reaching further than this would be a picture of its own.
constexpr double kMaxTextLookReach = 16;

// Builds messages of the form "clips/x.json: class Foo: children[2].x: expected a number".
struct Where {
    // Empty parts are left out of the message: with no class and no field it reads "clips/x.json:
    // not valid JSON: ...". fail does not return, so the readers below carry on after a check as
    // if it had passed.
    std::string file, cls;
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        std::string m = file;
        if (!cls.empty()) m += ": class " + cls;
        if (!field.empty()) m += ": " + field;
        throw ContentError(m + ": " + what);
    }
};

// Takes JSON numbers alone; a quoted "12" or a true is refused, not converted.
double number(const json& j, const Where& w, const std::string& field) {
    if (!j.is_number()) w.fail(field, "expected a number, got " + j.dump());
    double v = j.get<double>();
    if (!std::isfinite(v)) w.fail(field, "not a finite number");
    return v;
}

// The default stands in for a missing key only. A key that is present with null or a text still
// fails, and the default itself is not checked.
double optNumber(const json& obj, const char* key, double dflt, const Where& w, const std::string& field) {
    auto it = obj.find(key);
    if (it == obj.end()) return dflt;
    return number(*it, w, field + "." + key);
}

// Goes through double, so 3.0 is accepted as 3 while 2.5 is refused. Both bounds are allowed, and
// even the sum of two such values, 2000000000 at most, fits a 32-bit int.
int integer(const json& j, const Where& w, const std::string& field) {
    double v = number(j, w, field);
    if (v != std::trunc(v)) w.fail(field, "expected a whole number, got " + j.dump());
    // Checked before the conversion: a double outside int's range does not convert.
    if (v < kMinInteger || v > kMaxInteger)
        w.fail(field, "whole number " + j.dump() + " is out of range (" + std::to_string(kMinInteger) + " to " +
                          std::to_string(kMaxInteger) + ")");
    return static_cast<int>(v);
}

bool boolean(const json& j, const Where& w, const std::string& field) {
    if (!j.is_boolean()) w.fail(field, "expected true or false, got " + j.dump());
    return j.get<bool>();
}

std::string text(const json& j, const Where& w, const std::string& field) {
    if (!j.is_string()) w.fail(field, "expected a text, got " + j.dump());
    return j.get<std::string>();
}

// A whole number keeps its low 24 bits, with no check of its size. A text may be short or long:
// "#fc0" has its digits doubled to "#ffcc00" and gives 16763904.
uint32_t colour(const json& j, const Where& w, const std::string& field) {
    if (j.is_number_integer()) return j.get<uint32_t>() & 0xFFFFFF;
    std::string s = text(j, w, field);
    if (s.size() == 4 && s[0] == '#') s = std::string("#") + s[1] + s[1] + s[2] + s[2] + s[3] + s[3];
    // The checks on length and digits come first so that std::stoul below gets exactly six hex
    // digits and has nothing to throw about.
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        w.fail(field, "expected a colour like \"#ffcc00\", got " + j.dump());
    return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

// Reads either the text "pixels" or an object with exactly one key. Because of the single key, the
// order in which the shapes are tried below cannot matter.
HitArea hitArea(const json& j, const Where& w, const std::string& field) {
    HitArea h;
    if (j.is_string()) {
        if (j.get<std::string>() != "pixels") w.fail(field, "expected \"pixels\" or an object");
        h.kind = HitArea::Kind::Pixels;
        return h;
    }
    if (!j.is_object() || j.size() != 1) w.fail(field, "expected one of {\"rect\"}, {\"circle\"}, {\"polygon\"}");
    // Checks the least count of numbers and that each is one; j.at relies on the caller having
    // seen the key. Too many numbers are for the caller to refuse, since a rect takes exactly 4, a
    // circle 3 and a polygon any even count from 6.
    auto arr = [&](const char* key, size_t minN) {
        const json& a = j.at(key);
        if (!a.is_array() || a.size() < minN) w.fail(field + "." + key, "expected at least " + std::to_string(minN) + " numbers");
        std::vector<double> v;
        for (size_t i = 0; i < a.size(); ++i) v.push_back(number(a[i], w, field + "." + key + "[" + std::to_string(i) + "]"));
        return v;
    };
    if (j.contains("rect")) {
        auto v = arr("rect", 4);
        if (v.size() != 4 || v[2] <= 0 || v[3] <= 0) w.fail(field + ".rect", "expected [x, y, w, h] with w, h > 0");
        h.kind = HitArea::Kind::Rect;
        h.rect = {v[0], v[1], v[2], v[3]};
    } else if (j.contains("circle")) {
        auto v = arr("circle", 3);
        if (v.size() != 3 || v[2] <= 0) w.fail(field + ".circle", "expected [cx, cy, r] with r > 0");
        h.kind = HitArea::Kind::Circle;
        h.centre = {v[0], v[1]};
        h.radius = v[2];
    } else if (j.contains("polygon")) {
        auto v = arr("polygon", 6);
        // Seven numbers pass the minimum of six but leave a half point, so they are refused here.
        if (v.size() % 2) w.fail(field + ".polygon", "expected pairs of numbers");
        h.kind = HitArea::Kind::Polygon;
        for (size_t i = 0; i < v.size(); i += 2) h.points.push_back({v[i], v[i + 1]});
    } else {
        w.fail(field, "unknown hit area " + j.dump());
    }
    return h;
}

// Keys outside these sets are errors, so a misspelt field is reported instead of being dropped. A
// new field must be added to its set as well as to the code that reads it.
const std::set<std::string> kChildKeys = {"name", "class", "picture", "text", "value", "frames", "x", "y", "w", "h",
                                          "scale", "scaleX", "scaleY", "rotation", "alpha", "visible", "hit", "keys", "params"};
// "comment" is accepted so that authors can leave notes in a class; addJson does not read it.
const std::set<std::string> kClassKeys = {"frames", "labels", "hit", "touchable", "children", "comment"};
const std::set<std::string> kKeyKeys = {"frame", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible"};

// Reads one placed child. `frames` is the class's frame count and gives both the default run, 1 to
// frames, and the limit for a given one. What depends on other classes or on files is left to
// validate.
ChildDef childDef(const json& j, int frames, const Where& w, const std::string& field) {
    if (!j.is_object()) w.fail(field, "expected an object");
    for (auto& [k, v] : j.items())
        if (!kChildKeys.count(k)) w.fail(field + "." + k, "unknown field");
    ChildDef c;
    c.from = 1;
    c.to = frames;
    if (j.contains("name")) c.name = text(j["name"], w, field + ".name");
    if (j.contains("class")) c.className = text(j["class"], w, field + ".class");
    if (j.contains("picture")) c.picture = text(j["picture"], w, field + ".picture");
    // Counts how many of the three kinds are named. An empty class or picture name counts as not
    // given, while a text counts by its presence. A child with none of them is accepted.
    int kinds = !c.className.empty() + !c.picture.empty() + j.contains("text");
    if (kinds > 1) w.fail(field, "a child is one of a class, a picture or a text");
    if (j.contains("text")) {
        const json& t = j["text"];
        std::string f = field + ".text";
        if (!t.is_object()) w.fail(f, "expected an object");
        TextStyle s;
        if (t.contains("font")) s.font = text(t["font"], w, f + ".font");
        s.size = optNumber(t, "size", s.size, w, f);
        if (s.size <= 0) w.fail(f + ".size", "must be above 0");
        if (t.contains("color")) s.color = colour(t["color"], w, f + ".color");
        if (t.contains("align")) {
            s.align = text(t["align"], w, f + ".align");
            if (s.align != "left" && s.align != "center" && s.align != "right") w.fail(f + ".align", "expected left, center or right");
        }
        s.width = optNumber(t, "width", 0, w, f);
        if (t.contains("bold")) s.bold = boolean(t["bold"], w, f + ".bold");
        // The parts of a text's look: an object of known fields, each checked.
        auto look = [&](const char* key, std::initializer_list<const char*> fields) -> const json* {
            // Null means the part was not given, and the style keeps its defaults. Otherwise the
            // pointer leads into the parsed document, which outlives this call, so nothing is
            // copied.
            if (!t.contains(key)) return nullptr;
            const json& o = t[key];
            const std::string of = f + "." + key;
            if (!o.is_object()) w.fail(of, "expected an object");
            for (auto& item : o.items()) {
                const std::string& k = item.key();  // named, not bound: a lambda captures it
                if (std::find_if(fields.begin(), fields.end(), [&](const char* n) { return k == n; }) == fields.end())
                    w.fail(of + "." + k, "unknown field");
            }
            return &o;
        };
        // The width defaults to 0, which the range check refuses, so an outline must state its
        // width. The colour may be left out.
        if (const json* o = look("outline", {"color", "width"})) {
            s.outlineWidth = optNumber(*o, "width", 0, w, f + ".outline");
            if (!(s.outlineWidth > 0 && s.outlineWidth <= kMaxTextLookReach))
                w.fail(f + ".outline.width", "must be above 0 and at most " + std::to_string(int(kMaxTextLookReach)));
            if (o->contains("color")) s.outlineColor = colour((*o)["color"], w, f + ".outline.color");
        }
        // Unlike the outline, a shadow may be an empty object: it gets alpha 1 and no offset,
        // which both pass. Offsets may be negative, down to -16.
        if (const json* o = look("shadow", {"color", "alpha", "x", "y"})) {
            s.shadowAlpha = optNumber(*o, "alpha", 1, w, f + ".shadow");
            if (!(s.shadowAlpha > 0 && s.shadowAlpha <= 1)) w.fail(f + ".shadow.alpha", "must be above 0 and at most 1");
            s.shadowX = optNumber(*o, "x", 0, w, f + ".shadow");
            s.shadowY = optNumber(*o, "y", 0, w, f + ".shadow");
            if (std::abs(s.shadowX) > kMaxTextLookReach || std::abs(s.shadowY) > kMaxTextLookReach)
                w.fail(f + ".shadow", "x and y must be within " + std::to_string(int(kMaxTextLookReach)) + " of the letters");
            if (o->contains("color")) s.shadowColor = colour((*o)["color"], w, f + ".shadow.color");
        }
        c.text = s;
        if (j.contains("value")) c.textValue = text(j["value"], w, field + ".value");
    }
    // A single number is a run of one frame, so 2 means the same as [2, 2].
    if (j.contains("frames")) {
        const json& fr = j["frames"];
        if (fr.is_array()) {
            if (fr.size() != 2) w.fail(field + ".frames", "expected [from, to]");
            c.from = integer(fr[0], w, field + ".frames[0]");
            c.to = integer(fr[1], w, field + ".frames[1]");
        } else {
            c.from = c.to = integer(fr, w, field + ".frames");
        }
        // Both ends are inclusive. The keys below are held to this run, so it has to be settled
        // first.
        if (c.from < 1 || c.to > frames || c.from > c.to)
            w.fail(field + ".frames", "run " + std::to_string(c.from) + ".." + std::to_string(c.to) +
                                          " is not within the class's frames 1.." + std::to_string(frames));
    }
    // A w or h of 0, given or by default, means the side is still to be found. validate works it
    // out for pictures.
    c.x = optNumber(j, "x", 0, w, field);
    c.y = optNumber(j, "y", 0, w, field);
    c.w = optNumber(j, "w", 0, w, field);
    c.h = optNumber(j, "h", 0, w, field);
    if (c.w < 0 || c.h < 0) w.fail(field, "w and h must not be negative");
    // "scale" is only the default for the two axes: {"scale": 2, "scaleX": 1} gives 1 across and 2
    // down.
    double s = optNumber(j, "scale", 1, w, field);
    c.scaleX = optNumber(j, "scaleX", s, w, field);
    c.scaleY = optNumber(j, "scaleY", s, w, field);
    c.rotation = optNumber(j, "rotation", 0, w, field);
    c.alpha = optNumber(j, "alpha", 1, w, field);
    if (c.alpha < 0 || c.alpha > 1) w.fail(field + ".alpha", "must be between 0 and 1");
    if (j.contains("visible")) c.visible = boolean(j["visible"], w, field + ".visible");
    if (j.contains("hit")) c.hit = hitArea(j["hit"], w, field + ".hit");
    if (j.contains("params")) {
        if (!j["params"].is_object()) w.fail(field + ".params", "expected an object");
        c.params = j["params"];
    }
    if (j.contains("keys")) {
        const json& ks = j["keys"];
        if (!ks.is_array()) w.fail(field + ".keys", "expected a list");
        // Frames start at 1, so 0 lets any first key pass the order check. Later keys must be
        // strictly greater, which refuses two keys on the same frame.
        int last = 0;
        for (size_t i = 0; i < ks.size(); ++i) {
            std::string f = field + ".keys[" + std::to_string(i) + "]";
            const json& k = ks[i];
            if (!k.is_object() || !k.contains("frame")) w.fail(f, "expected an object with a frame");
            for (auto& [kk, vv] : k.items())
                if (!kKeyKeys.count(kk)) w.fail(f + "." + kk, "unknown field");
            KeyFrame kf;
            kf.frame = integer(k["frame"], w, f + ".frame");
            if (kf.frame < c.from || kf.frame > c.to)
                w.fail(f + ".frame", "frame " + std::to_string(kf.frame) + " is outside the child's run");
            if (kf.frame <= last) w.fail(f + ".frame", "keys must be in increasing frame order");
            last = kf.frame;
            // A missing value stays empty instead of becoming 0 or 1, so a key that sets only x
            // can be told from one that also sets y to 0.
            auto opt = [&](const char* key) -> std::optional<double> {
                if (!k.contains(key)) return std::nullopt;
                return number(k[key], w, f + "." + key);
            };
            kf.x = opt("x");
            kf.y = opt("y");
            kf.scaleX = opt("scaleX");
            kf.scaleY = opt("scaleY");
            // An axis given by itself wins over "scale", as it does for the child's own placement
            // above.
            if (auto sc = opt("scale")) {
                if (!kf.scaleX) kf.scaleX = sc;
                if (!kf.scaleY) kf.scaleY = sc;
            }
            kf.rotation = opt("rotation");
            kf.alpha = opt("alpha");
            if (kf.alpha && (*kf.alpha < 0 || *kf.alpha > 1)) w.fail(f + ".alpha", "must be between 0 and 1");
            if (k.contains("visible")) kf.visible = boolean(k["visible"], w, f + ".visible");
            c.keys.push_back(kf);
        }
    }
    return c;
}

// A size as a whole number of pixels, however large.
std::string wholeText(double v) {
    // The largest double written this way has 309 digits, so 400 characters hold any value with
    // its sign and the ending zero.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

// A number of an SVG attribute: digits with at most one decimal point, read without throwing.
bool svgNumber(std::string_view text, double& out) {
    // The length is limited before the conversion, and the finite check after it keeps an infinite
    // value from being taken as a size.
    if (text.empty() || text.size() > 32) return false;
    return readNumber(text, out) && std::isfinite(out);
}

// A small reader over an SVG's opening tag. (Regular expressions did this before, and cost a
// large part of the content's load in the browser.)
struct TagReader {
    // `tag` is a view, so the text it points into must outlive the reader. `i` moves forward only
    // over characters that were matched, so it does not pass the end of the tag and the substr
    // calls below stay in range.
    std::string_view tag;
    size_t i = 0;

    static bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
    static bool digit(char c) { return (c >= '0' && c <= '9') || c == '.'; }
    static bool signedDigit(char c) { return digit(c) || c == '-'; }
    static bool separator(char c) { return space(c) || c == ','; }

    template <class In>
    std::string_view run(In in) {
        // The result may be empty, and callers test for that when at least one character is
        // needed.
        const size_t from = i;
        while (i < tag.size() && in(tag[i])) ++i;
        return tag.substr(from, i - from);
    }
    // Moves on only after a full match. A failed try leaves the position alone, which lets quote()
    // try one mark and then the other.
    bool take(std::string_view text) {
        if (tag.substr(i, text.size()) != text) return false;
        i += text.size();
        return true;
    }
    bool quote() { return take("\"") || take("'"); }
    // `\s*=\s*["']` after an attribute's name.
    bool opening() {
        run(space);
        if (!take("=")) return false;
        run(space);
        return quote();
    }
};

// The number of the first ` name="N"` or ` name='Npx'` in the tag (white space before the
// name, so that stroke-width is not width); false if there is none or it is no number.
bool lengthOf(std::string_view tag, std::string_view name, double& out) {
    // An occurrence that does not fit the pattern is passed over and the search goes on. In
    // `stroke-width="2" width="40"` the first find follows a '-' and is skipped, and the second
    // gives 40. A width of "100%" stops at the '%' where a quote is due, so it does not count as a
    // length.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !TagReader::space(tag[at - 1])) continue;
        TagReader r{tag, at + name.size()};
        if (!r.opening()) continue;
        std::string_view n = r.run(TagReader::digit);
        if (n.empty()) continue;
        r.take("px");
        if (!r.quote()) continue;
        // The first occurrence that fits the pattern decides: if its number cannot be read, later
        // ones are not tried.
        return svgNumber(n, out);
    }
    return false;
}

// The width and height of the first viewBox="x y w h" (commas or spaces between).
bool viewBoxOf(std::string_view tag, double& w, double& h) {
    for (size_t at = tag.find("viewBox"); at != std::string_view::npos; at = tag.find("viewBox", at + 1)) {
        // The 7 is the length of "viewBox".
        TagReader r{tag, at + 7};
        if (!r.opening()) continue;
        r.run(TagReader::space);
        // Each call moves the reader on, so the order of these tests is the order of the text: x,
        // separator, y, separator. The two origins may be negative and are dropped. "0 0 64 32"
        // leaves 64 and 32 for the reads that follow.
        if (r.run(TagReader::signedDigit).empty() || r.run(TagReader::separator).empty() ||
            r.run(TagReader::signedDigit).empty() || r.run(TagReader::separator).empty())
            continue;
        std::string_view ws = r.run(TagReader::digit);
        if (ws.empty() || r.run(TagReader::separator).empty()) continue;
        std::string_view hs = r.run(TagReader::digit);
        if (hs.empty()) continue;
        r.run(TagReader::space);
        if (!r.quote()) continue;
        return svgNumber(ws, w) && svgNumber(hs, h);
    }
    return false;
}

}  // namespace

// Looks for a size in the first svg tag: width and height if both are there and above 0, otherwise
// the viewBox. w and h may have been written to even when the result is false, so they mean
// something only after true.
bool svgSizeOf(const std::string& text, double& w, double& h) {
    auto pos = text.find("<svg");
    if (pos == std::string::npos) return false;
    auto close = text.find('>', pos);
    if (close == std::string::npos) return false;
    // The opening tag alone, of a bounded length.
    if (close - pos > kMaxSvgTagBytes) return false;
    const std::string_view tag = std::string_view(text).substr(pos, close - pos);
    if (lengthOf(tag, "width", w) && lengthOf(tag, "height", h) && w > 0 && h > 0) return true;
    if (viewBoxOf(tag, w, h)) return w > 0 && h > 0;
    return false;
}

namespace {

// A whole file at once (a stream's copy goes a character at a time, which the browser build
// feels); false, and `out` empty, if it cannot be read.
bool readFile(const std::string& path, std::string& out) {
    // Cleared before the open, because addClipsFolder uses one string for all its files, and a
    // file that fails to open must not leave the previous one's text in it.
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread returns 0 both at the end and on an error, so the stream is asked which it was, and it
    // has to be asked before it is closed. A file read in part counts as not read.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

// What is wrong with a picture file of `bytes` bytes; empty if nothing.
std::string sizeProblem(uintmax_t bytes) {
    // A file of exactly the limit passes. The text starts with "is" because validate puts the
    // picture's path in front of it.
    if (bytes <= kMaxPictureBytes) return {};
    return "is " + std::to_string(bytes) + " bytes, over the limit of " + std::to_string(kMaxPictureBytes) +
           " bytes for a picture";
}

}  // namespace

// Adds the classes of one clip file. A failure throws at the first bad class, and classes added
// before it stay in the library. References to other classes are not looked up here, since they
// may be defined in a file that is still to come.
void ContentLibrary::addJson(const std::string& jsonText, const std::string& fileName) {
    Where w{fileName, ""};
    json doc;
    try {
        doc = json::parse(jsonText);
    } catch (const json::exception& e) {
        // Also a number out of a double's range (1e99999), which the parser reports apart.
        w.fail("", std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object() || !doc.contains("classes") || !doc["classes"].is_object())
        w.fail("classes", "expected an object of classes");
    for (auto& [name, j] : doc["classes"].items()) {
        Where cw{fileName, name};
        // Names are shared by all files, so a second definition is an error that names the first
        // file instead of replacing it.
        if (classes_.count(name)) cw.fail("", "defined twice (also in " + classes_[name].file + ")");
        if (!j.is_object()) cw.fail("", "expected an object");
        for (auto& [k, v] : j.items())
            if (!kClassKeys.count(k)) cw.fail(k, "unknown field");
        ClassDef d;
        d.name = name;
        d.file = fileName;
        if (j.contains("frames")) d.frames = integer(j["frames"], cw, "frames");
        // Also covers the default frame count. Labels and children are checked against this
        // number, so it must be read and bounded before them.
        if (d.frames < 1 || d.frames > 100000) cw.fail("frames", "must be between 1 and 100000");
        if (j.contains("labels")) {
            if (!j["labels"].is_object()) cw.fail("labels", "expected an object of label: frame");
            for (auto& [label, f] : j["labels"].items()) {
                int n = integer(f, cw, "labels." + label);
                if (n < 1 || n > d.frames) cw.fail("labels." + label, "frame " + std::to_string(n) + " is not within 1.." + std::to_string(d.frames));
                d.labels[label] = n;
            }
        }
        if (j.contains("hit")) d.hit = hitArea(j["hit"], cw, "hit");
        if (j.contains("touchable")) d.touchable = boolean(j["touchable"], cw, "touchable");
        if (j.contains("children")) {
            if (!j["children"].is_array()) cw.fail("children", "expected a list");
            for (size_t i = 0; i < j["children"].size(); ++i)
                d.children.push_back(childDef(j["children"][i], d.frames, cw, "children[" + std::to_string(i) + "]"));
        }
        // Stored only once all of its fields have passed, so a class that fails part way leaves no
        // entry behind.
        classes_[name] = std::move(d);
    }
}

// Takes the .json files of the folder and its subfolders. `namesFrom` is the folder that the names
// in messages are made relative to, which gives "clips/x.json" when it is the content folder.
void ContentLibrary::addClipsFolder(const std::string& clipsFolder, const std::string& namesFrom) {
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(clipsFolder))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // A directory is listed in no fixed order. Sorting makes the same content load in the same
    // order everywhere, so with several mistakes the same one is reported first.
    std::sort(files.begin(), files.end());
    std::string text;
    for (auto& f : files) {
        readFile(f.string(), text);  // one that cannot be read is reported as not JSON
        addJson(text, fs::relative(f, namesFrom).string());
    }
}

// Loads and checks a whole content folder, or throws. Errors of the directory walk are turned into
// ContentError, while those raised by addJson already are and pass through as they stand.
ContentLibrary ContentLibrary::load(const std::string& folder, const std::string& fontFolder) {
    ContentLibrary lib;
    lib.folder_ = folder;
    lib.fontFolder_ = fontFolder;
    fs::path clips = fs::path(folder) / "clips";
    if (!fs::is_directory(clips)) throw ContentError(clips.string() + ": content folder has no clips/ folder");
    try {
        lib.addClipsFolder(clips.string(), folder);
    } catch (const fs::filesystem_error& e) {
        throw ContentError(clips.string() + ": cannot read the clip files: " + e.what());
    }
    lib.validate();
    return lib;
}

// Works in two passes. The first resolves names and files and fills in missing picture sizes; the
// second measures how classes nest. The second relies on the first having refused unknown class
// names.
void ContentLibrary::validate() {
    // Class references, pictures and their sizes, fonts.
    struct PictureFile {
        bool missing = false;
        std::string problem;  // what is wrong with it, if anything
        bool sized = false, hasSize = false;
        double w = 0, h = 0;
    };
    std::map<std::string, PictureFile> files;
    std::map<std::string, bool> fontFound;
    for (auto& [name, cdef] : classes_) {
        Where w{cdef.file, name};
        for (size_t i = 0; i < cdef.children.size(); ++i) {
            ChildDef& c = cdef.children[i];
            std::string field = "children[" + std::to_string(i) + "]";
            if (!c.className.empty() && !classes_.count(c.className))
                w.fail(field + ".class", "unknown class '" + c.className + "'");
            if (!c.picture.empty()) {
                // Any ".." is refused, even inside a name such as "a..b.svg". A leading slash must
                // go because joining a folder with an absolute path drops the folder.
                if (c.picture.find("..") != std::string::npos || (!c.picture.empty() && c.picture[0] == '/'))
                    w.fail(field + ".picture", "must be a path inside pictures/");
                // Each file is looked at once however many children place it.
                auto [seen, first] = files.try_emplace(c.picture);
                PictureFile& file = seen->second;
                if (first) {
                    // One look at the file gives its kind and its size.
                    std::error_code ec;
                    // The forms with an error code are used so that a missing file is reported
                    // with its class and child instead of as a filesystem exception.
                    const fs::directory_entry entry(picturePath(c.picture), ec);
                    if (ec || !entry.is_regular_file(ec)) file.missing = true;
                    else if (const uintmax_t bytes = entry.file_size(ec); ec) file.problem = "cannot be read: " + ec.message();
                    else file.problem = sizeProblem(bytes);
                }
                if (file.missing) w.fail(field + ".picture", "file not found: pictures/" + c.picture);
                // Every picture is held to the size limit; it is read only when its size is needed.
                if (!file.problem.empty()) w.fail(field + ".picture", "pictures/" + c.picture + " " + file.problem);
                // A child that gives both sides needs nothing from the file, so its picture is not
                // opened here at all.
                const bool sizeNeeded = c.w == 0 || c.h == 0;
                if (sizeNeeded && !file.sized) {
                    std::string svg;
                    if (!readFile(picturePath(c.picture), svg))
                        w.fail(field + ".picture", "pictures/" + c.picture + " cannot be read");
                    file.hasSize = svgSizeOf(svg, file.w, file.h);
                    // Remembered apart from hasSize, so that a file is read and its tag searched
                    // at most once.
                    file.sized = true;
                }
                if (sizeNeeded) {
                    double sw = file.w, sh = file.h;
                    if (!file.hasSize) w.fail(field + ".picture", "pictures/" + c.picture + " has no size: give w and h");
                    // With one side given, the other keeps the picture's proportions: a 200 x 100
                    // picture with w = 50 gets h = 100 * 50 / 200 = 25. Sizes from svgSizeOf are
                    // above 0, so neither division is by zero.
                    if (c.w == 0 && c.h == 0) { c.w = sw; c.h = sh; }
                    else if (c.w == 0) c.w = sw * c.h / sh;
                    else c.h = sh * c.w / sw;
                }
                // Comes after the missing sides are filled in, as a modest w can still give a huge
                // h for a tall, thin picture.
                if (c.w > kMaxPictureSide || c.h > kMaxPictureSide)
                    w.fail(field + ".picture", "pictures/" + c.picture + " is drawn " + wholeText(c.w) + " x " + wholeText(c.h) +
                                                   ", past the bound of " + std::to_string(kMaxPictureSide) + " pixels a side");
            }
            // A library filled through addJson alone has no folder, and its fonts are not looked
            // for.
            if (c.text && !folder_.empty()) {
                // Fonts are gathered into the build's content at build time.
                auto [font, first] = fontFound.try_emplace(c.text->font, true);
                if (first) font->second = fs::is_regular_file(fontPath(c.text->font));
                if (!font->second) w.fail(field + ".text.font", "font not found: fonts/" + c.text->font);
            }
        }
    }
    // A class must not contain itself, directly or through its children, nor nest classes or
    // hold clips past the bounds that building an instance can promise. Depth first with a
    // stack of its own: a chain of thousands of classes must not run out of call stack.
    enum Mark { Unseen, OnPath, Done };
    // Reading a class that has no entry yet creates one with the first value, so Unseen must stay
    // first in Mark. OnPath marks the classes now being walked, and Done those whose totals below
    // are final.
    std::map<std::string, Mark> state;
    std::map<std::string, size_t> clips;   // of an instance, the children of every frame counted
    std::map<std::string, size_t> depths;  // classes nested in an instance, its own class included
    auto tooDeep = [](const ClassDef& cls, size_t depth) {
        Where{cls.file, cls.name}.fail("children", "classes nest " + std::to_string(depth) + " deep in an instance, past the bound of " +
                                                       std::to_string(kMaxNesting));
    };
    struct Step {
        // `cls` points into classes_, which must not gain or lose entries during the walk.
        const ClassDef* cls;
        size_t next;  // the child to look at next
    };
    // Each class serves as a starting point unless an earlier walk finished it, so classes that no
    // other class places are checked too.
    for (auto& [root, rootDef] : classes_) {
        if (state[root] != Unseen) continue;
        std::vector<Step> path{{&rootDef, 0}};
        state[root] = OnPath;
        while (!path.empty()) {
            // This reference is into the vector, and the push_back at the end of the loop may move
            // its elements, so `top` must not be used after that. `child` below refers to the
            // class itself and is not affected.
            Step& top = path.back();
            const Where w{top.cls->file, top.cls->name};
            if (top.next == top.cls->children.size()) {
                // All children are finished here, so their totals can be added up. The class
                // counts itself as one: if B holds three pictures its total is 4, and an A with
                // two pictures and one B has 1 + 2 + 4 = 7 clips and a depth of 2.
                size_t n = 1, depth = 1;
                for (const ChildDef& c : top.cls->children) {
                    auto it = c.className.empty() ? clips.end() : clips.find(c.className);
                    n += it == clips.end() ? 1 : it->second;
                    if (it != clips.end()) depth = std::max(depth, depths[c.className] + 1);
                }
                // The length of the path alone does not show this: a class finished in an earlier
                // walk is not entered again, and only its stored depth tells how far it goes down.
                if (depth > kMaxNesting) tooDeep(*top.cls, depth);
                depths[top.cls->name] = depth;
                // Checked at each class, before the total is stored. If each class places the next
                // one twice, the totals run 1, 3, 7, 15 and pass a million after 20 levels;
                // stopping at the bound keeps these sums small.
                if (n > kMaxClipsPerInstance)
                    w.fail("children", "an instance holds " + std::to_string(n) + " clips, past the bound of " +
                                           std::to_string(kMaxClipsPerInstance));
                clips[top.cls->name] = n;
                state[top.cls->name] = Done;
                path.pop_back();
                continue;
            }
            // The index moves on before the descent, so when the child has been popped this class
            // continues with the next one.
            const std::string& child = top.cls->children[top.next++].className;
            auto it = child.empty() ? classes_.end() : classes_.find(child);
            // Pictures, texts and empty children have no class to walk into; they are counted as
            // one clip each above.
            if (it == classes_.end()) continue;
            Mark& mark = state[child];
            // Meeting a class that is still on the path closes a ring, as in A, B, A. Placing one
            // class several times side by side is fine, because it is Done by the second time.
            if (mark == OnPath) w.fail("children", "class '" + child + "' contains itself");
            if (mark == Unseen) {
                // The outermost class of a chain this long is too deep already.
                if (path.size() + 1 > kMaxNesting) tooDeep(*path.front().cls, path.size() + 1);
                mark = OnPath;
                path.push_back({&it->second, 0});
            }
        }
    }
}

// Compares the content with what the code relies on and throws at the first mismatch. Labels and
// children beyond those expected are allowed. An expected frame count of 0 means that any number
// will do.
void ContentLibrary::check(const std::vector<Expectation>& expectations) const {
    for (auto& e : expectations) {
        auto it = classes_.find(e.className);
        if (it == classes_.end())
            throw ContentError("content: class " + e.className + ": used by the code but not defined");
        const ClassDef& d = it->second;
        Where w{d.file, d.name};
        if (e.frames && d.frames != e.frames)
            w.fail("frames", "the code expects " + std::to_string(e.frames) + " frames, the content has " + std::to_string(d.frames));
        for (auto& l : e.labels)
            if (!d.labels.count(l)) w.fail("labels", "label \"" + l + "\" is used by the code but not defined");
        for (auto& c : e.children) {
            // Matches the names of children placed directly in this class, on whichever frames; it
            // does not look inside them.
            bool found = std::any_of(d.children.begin(), d.children.end(), [&](const ChildDef& cd) { return cd.name == c; });
            if (!found) w.fail("children", "child \"" + c + "\" is used by the code but not placed");
        }
    }
}

// Null if there is no such class. The pointer leads to the library's own entry, so it holds only
// as long as that entry does.
const ClassDef* ContentLibrary::find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

// For callers that cannot go on without the class: throws where find returns null.
const ClassDef& ContentLibrary::get(const std::string& name) const {
    auto d = find(name);
    if (!d) throw ContentError("content: unknown class '" + name + "'");
    return *d;
}

// The part before the first slash may name a folder in pictureFolders_, which then takes its
// place: for "a/b/c.svg" with "a" registered, the result is that folder followed by "b/c.svg".
// Otherwise the whole path is taken under pictures/. The file need not exist.
std::string ContentLibrary::picturePath(const std::string& picture) const {
    auto slash = picture.find('/');
    if (slash != std::string::npos) {
        auto it = pictureFolders_.find(picture.substr(0, slash));
        if (it != pictureFolders_.end()) return (fs::path(it->second) / picture.substr(slash + 1)).string();
    }
    return (fs::path(folder_) / "pictures" / picture).string();
}

// A separate font folder, if one was given, replaces the content's fonts/ entirely; there is no
// falling back from one to the other.
std::string ContentLibrary::fontPath(const std::string& font) const {
    if (!fontFolder_.empty()) return (fs::path(fontFolder_) / font).string();
    return (fs::path(folder_) / "fonts" / font).string();
}

}  // namespace qv
