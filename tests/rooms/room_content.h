#pragma once
// The real content as the room tests read it: the library loaded once, and what a class
// places by name or by class on a frame.
#include <string>
#include <vector>

#include "engine/content.h"

namespace qv::test {

inline const ContentLibrary& content() {
    static const ContentLibrary lib = ContentLibrary::load(QV_CONTENT_DIR);
    return lib;
}

// The children named `name` that `cls` places, on any frame.
inline std::vector<const ChildDef*> placed(const std::string& cls, const std::string& name) {
    std::vector<const ChildDef*> out;
    for (const ChildDef& c : content().get(cls).children)
        if (c.name == name) out.push_back(&c);
    return out;
}

// Whether `cls` places a clip of class `childClass` on `frame` (named `name`, if given).
inline bool holds(const std::string& cls, int frame, const std::string& childClass, const std::string& name = "") {
    for (const ChildDef& c : content().get(cls).children)
        if (c.className == childClass && c.from <= frame && frame <= c.to && (name.empty() || c.name == name)) return true;
    return false;
}

}  // namespace qv::test
