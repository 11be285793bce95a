#pragma once
// A record of the calls the game made to the platform ("audio.play bgSound 0 2147483647"),
// kept by the simulated services so that scripts can check them (`expect called`).
#include <charconv>
#include <string>
#include <vector>

namespace qv::platform {

class CallLog {
public:
    void add(std::string call) { calls_.push_back(std::move(call)); }
    const std::vector<std::string>& calls() const { return calls_; }
    // Index of the first call at or after `from` that contains text, or -1.
    long findFrom(size_t from, const std::string& text) const {
        for (size_t i = from; i < calls_.size(); ++i)
            if (calls_[i].find(text) != std::string::npos) return static_cast<long>(i);
        return -1;
    }
    size_t size() const { return calls_.size(); }

    // A number as call lines write it: the shortest text that reads back the same ("0", "12.5").
    static std::string number(double v) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    }

private:
    std::vector<std::string> calls_;
};

}  // namespace qv::platform
