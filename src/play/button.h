#pragma once
// A clip armed as a button: a hand cursor and one handler under a key (arming again under the
// same key changes nothing), and disarmed again.
#include <functional>
#include <string>

#include "engine/clip.h"

namespace qv {

void armButton(Clip* c, TouchEvent ev, const std::string& key, std::function<void()> fn);
void disarmButton(Clip* c, TouchEvent ev, const std::string& key);

}  // namespace qv
