#pragma once
// Whether a file can be written at a path, told before anything is written, so that a bad
// path is refused with its reason at once rather than after a play.
#include <string>

namespace qv::platform {

// Empty if a file can be created or rewritten at `file` (its folder made as needed), as far as
// the file system tells beforehand; otherwise what is in the way, first and with its path:
// "/etc/hostname is not a folder", "/tmp is a folder", "cannot write in /proc: Permission denied".
std::string whyNotWritable(const std::string& file);

}  // namespace qv::platform
