/*
 * Puts clips into words for script messages and finds clips by path. A lookup tries the whole path
 * first and walks its prefixes only after that has failed, to tell which segment is missing and in
 * which clip it was sought. Names and hidden reasons are worked out by climbing from a clip
 * through its parents, while the dump goes down through the children. All of it only reads the
 * stage.
 */
#include "driver/clip_paths.h"

#include "platform/call_log.h"

namespace qv::driver {
namespace {

// At most 12 names are listed; a thirteenth named child adds ", ..." instead and ends the loop.
// Children without a name are skipped and do not count.
std::string listChildren(const Clip& c) {
    std::string out;
    int n = 0;
    for (auto& ch : c.children()) {
        if (ch->name().empty()) continue;
        if (n++ == 12) { out += ", ..."; break; }
        out += (out.empty() ? "" : ", ") + ch->name();
    }
    return out.empty() ? "it has no named children" : "its children: " + out;
}

std::string num(double v) { return platform::CallLog::number(v); }

}  // namespace

std::string nameOf(const Clip& c) {
    if (!c.parent()) return "the root";
    if (!c.name().empty()) return c.path();
    // Anonymous clips (a room's backdrop picture) are named by what they show.
    std::string what = !c.picture().empty() ? "picture " + c.picture()
                     : !c.className().empty() ? "clip of class " + c.className() : "clip";
    // The parent is named the same way, so the text nests outwards until a named clip or the root
    // ends it.
    return "an unnamed " + what + " in " + nameOf(*c.parent());
}

Clip* findClip(const Stage& stage, const std::string& path, std::string* why) {
    if (Clip* c = stage.find(path)) return c;
    if (why) *why = "there is no root clip";
    Clip* at = stage.root();
    if (!at) return nullptr;
    // Walk the path's prefixes to say where it stopped.
    size_t end = 0;
    while (end < path.size()) {
        size_t start = path.find_first_not_of('/', end);
        if (start == std::string::npos) break;
        // For "a/b" the first pass ends at 1 and tries "a"; in the second, find gives npos and the
        // minimum turns it into the length 3, so "a/b" is tried.
        end = std::min(path.find('/', start), path.size());
        Clip* next = stage.find(path.substr(0, end));
        if (!next) {
            std::string seg = path.substr(start, end - start);
            if (!why) return nullptr;
            if (seg[0] == '@') *why = "no clip of class " + seg.substr(1) + " in " + nameOf(*at);
            else *why = "no clip '" + seg + "' in " + nameOf(*at) + " (" + listChildren(*at) + ")";
            return nullptr;
        }
        at = next;
    }
    return nullptr;
}

std::string hiddenReason(const Clip& c) {
    if (!c.onStage()) return nameOf(c) + " is not on the stage";
    // The climb starts at the clip itself, so the nearest invisible clip is the one blamed.
    for (const Clip* p = &c; p; p = p->parent())
        if (!p->visible()) return p == &c ? nameOf(c) + " is hidden" : nameOf(c) + " is hidden (" + nameOf(*p) + " is not visible)";
    return "";
}

// Prints one line per clip, two spaces deeper per level. Scale 1, rotation 0 and alpha 1 are left
// out.
static void dumpClip(const Clip& c, std::ostream& out, int depth) {
    out << std::string(size_t(depth) * 2, ' ') << (c.name().empty() ? "(unnamed)" : c.name());
    if (!c.className().empty()) out << " [" << c.className() << "]";
    if (c.kind() == Clip::Kind::Movie && c.totalFrames() > 1) {
        out << " frame " << c.currentFrame() << "/" << c.totalFrames();
        if (!c.currentLabel().empty()) out << " \"" << c.currentLabel() << "\"";
        if (c.isPlaying()) out << " playing";
    }
    if (c.kind() == Clip::Kind::Picture) out << " picture " << c.picture();
    if (c.kind() == Clip::Kind::Text) out << " text \"" << c.text() << "\"";
    out << " at " << num(c.x()) << "," << num(c.y());
    if (c.scaleX() != 1 || c.scaleY() != 1) out << " scale " << num(c.scaleX()) << "," << num(c.scaleY());
    if (c.rotation() != 0) out << " rotation " << num(c.rotation());
    if (c.alpha() != 1) out << " alpha " << num(c.alpha());
    if (!c.visible()) out << " hidden";
    if (!c.touchable()) out << " no-touch";
    if (!c.childrenTouchable()) out << " children-no-touch";
    if (c.handCursor()) out << " hand";
    out << "\n";
    for (auto& ch : c.children()) dumpClip(*ch, out, depth + 1);
}

void dumpTree(const Clip& c, std::ostream& out) { dumpClip(c, out, 0); }

}  // namespace qv::driver
