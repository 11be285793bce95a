#pragma once
// Naming clips in scripts. A path is `/`-separated instance names from the root; a segment
// `@Class` stands for the first clip of that class found depth-first from the clip reached so
// far, itself included (so `@Ads` alone is the root, and `@Board/w1` is w1 of the first Board).
#include <ostream>
#include <string>

#include "engine/stage.h"

namespace qv::driver {

// The clip at `path` (Stage::find), or null with *why saying where the path stopped.
Clip* findClip(const Stage& stage, const std::string& path, std::string* why);

// Empty when the clip and all its ancestors are visible and it is on the stage; else why not.
std::string hiddenReason(const Clip& c);

// How messages name a clip: its path, "the root", or what an unnamed clip shows and where.
std::string nameOf(const Clip& c);

// Prints the subtree: per clip its name, class, frame, label, visibility, position and more.
void dumpTree(const Clip& c, std::ostream& out);

}  // namespace qv::driver
