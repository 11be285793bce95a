#pragma once
// The end of the game when the display goes away under it: the window destroyed from outside
// or the connection to the display server broken. Without this the display library reports
// its error and ends the process in the middle of whatever it was doing.
//
// Only the x11 video driver needs it; with any other driver watchDisplay does nothing.
#include <functional>

namespace qv::sdl {

// Takes over the display library's two error reports, once video is up. `lastSave` runs if
// the connection breaks: the process cannot go on drawing, so it saves and ends there with
// one line. An error that says the window is gone (destroyed by another client) only marks
// it, for the window loop to end the game in order; any other error goes on to the handler
// that was there before.
void watchDisplay(std::function<void()> lastSave);

// Whether an error has said that the window is gone.
bool windowGone();

// Ends the process at once with `code`, without tearing anything down: the game has saved
// and the window is closed, and what is left (closing the sound device, which waits for its
// buffers to drain, and joining the sound system's device-watching thread, which re-probes
// every sound device between naps) can hold the process for seconds after the window has
// gone. The system reclaims all of it.
[[noreturn]] void endAtOnce(int code);

}  // namespace qv::sdl
