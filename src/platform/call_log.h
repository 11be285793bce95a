#pragma once
// A record of the calls the game made to the platform ("audio.play bgSound 0 2147483647"),
// kept by the simulated services so that scripts can check them (`expect called`).
//
// Calls are numbered from 0 in the order they were made, and the numbers stay valid when old
// calls are let go: the driver forgets what no expectation can look at any more, and the log
// never keeps more than kMaxKept calls, so that a long run holds a bounded amount.
#include <algorithm>
#include <deque>
#include <string>

#include "engine/numbers.h"

namespace qv::platform {

class CallLog {
public:
    static constexpr size_t kMaxKept = 100000;

    void add(std::string call) {
        calls_.push_back(std::move(call));
        if (calls_.size() > kMaxKept) forgetBefore(size() - kMaxKept);
    }
    // The number of calls made so far, forgotten ones included.
    size_t size() const { return first_ + calls_.size(); }
    // The number of the oldest call still kept (size() when none is).
    size_t firstKept() const { return first_; }
    size_t kept() const { return calls_.size(); }
    // The call of that number; it must be kept (firstKept() <= index < size()).
    const std::string& at(size_t index) const { return calls_[index - first_]; }
    // Lets go of every call numbered below `index`.
    void forgetBefore(size_t index) {
        const size_t n = std::min(index > first_ ? index - first_ : 0, calls_.size());
        calls_.erase(calls_.begin(), calls_.begin() + static_cast<long>(n));
        first_ += n;
    }
    // Number of the first kept call at or after `from` that contains text, or -1.
    long findFrom(size_t from, const std::string& text) const {
        for (size_t i = std::max(from, first_); i < size(); ++i)
            if (at(i).find(text) != std::string::npos) return static_cast<long>(i);
        return -1;
    }

    // A number as call lines write it: the shortest text that reads back the same ("0", "12.5").
    static std::string number(double v) { return numberText(v); }

private:
    std::deque<std::string> calls_;
    size_t first_ = 0;
};

}  // namespace qv::platform
