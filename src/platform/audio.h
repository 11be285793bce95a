#pragma once
// Sound assets by name, played from a position with a loop count.
#include <string>

namespace qv::platform {

class Audio {
public:
    virtual ~Audio() = default;
    // Plays the named asset from startMs; loops = how many times it repeats after the first
    // play (0 = once). Returns a channel number, or -1 if nothing plays.
    virtual int play(const std::string& name, double startMs, int loops) = 0;
    virtual void stopAll() = 0;
    virtual bool playing(int channel) const = 0;
    virtual bool available() const = 0;  // false: no sound device, the game runs silently
};

}  // namespace qv::platform
