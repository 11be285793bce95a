// The clock and the score at their limits: they stop there instead of running past what an
// int holds (which once showed the clock as "-35791394:-8").
#include "../play/play_fixture.h"
#include "state/save_record.h"

namespace qv::test {
namespace {

struct ClockLimit : PlayFixture {};

TEST_F(ClockLimit, TheClockAndTheScoreStopAtTheirLimits) {
    startInRoomOne();
    const struct {
        int seconds, score;
        const char* shown;  // the clock's text after three more seconds
        int secondsAfter, scoreAfter;
    } cases[] = {
        {kMaxPlaySeconds - 1, kMaxScore - 2 * kPointsPerSecond, "5000000:00", kMaxPlaySeconds, kMaxScore},
        {2147483647, 2147483647, "35791394:07", 2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        run("set timerunss " + std::to_string(c.seconds) + "\nset score " + std::to_string(c.score) + "\nwait 3000\n" +
            "expect /tmt/timer_txt text \"" + c.shown + "\"\n" + "expect var timerunss " + std::to_string(c.secondsAfter) +
            "\nexpect var score " + std::to_string(c.scoreAfter));
    }
}

}  // namespace
}  // namespace qv::test
