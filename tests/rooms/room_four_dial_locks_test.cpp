// The dial locks of the content on the real root: each lock is opened to its dials, its
// combination entered by the touches the dial form lists for it, through the hit test, and
// it opens only with its clues seen. The book lock of room three is played here until its
// room stands around it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../play/close_up_fixture.h"
#include "game/rooms.h"
#include "rooms/room_four/room_four.h"
#include "rooms/room_three/book_lock.h"
#include "rooms/upper_view/upper_view.h"

namespace qv::test {
namespace {

using namespace item_use;

struct LockCase {
    const char* name;
    const DialLockRow& (*row)();
    std::vector<Flag> before;   // set before the lock is shown (what earlier play left)
    std::string toDials;        // the taps that bring the dials near
    Point at = {150, 60};       // where the lock stands (a chest's close-up is drawn around its place)
};

// Every dial lock of the content that this branch binds.
const LockCase kLocks[] = {
    {"dots lock", &dotsLockRow, {&MyVar::round_hitted1, &MyVar::round_hitted2}, "tap /holder/dor/cu/w1"},
    {"book lock", &bookLockRow, {&MyVar::mate_clicked}, "tap /holder/dor/cu/w2"},
    {"mask chest", +[]() -> const DialLockRow& { return upperViewDialLocks()[0]; }, {}, "tap /holder/dor/cu/w1", {140, 262}},
    {"shape chest", +[]() -> const DialLockRow& { return upperViewDialLocks()[1]; }, {}, "tap /holder/dor/cu/w1", {330, 262}},
    {"luke chest", +[]() -> const DialLockRow& { return upperViewDialLocks()[2]; }, {}, "tap /holder/dor/cu/w1", {520, 262}},
};

struct DialLocks : CloseUpFixture {
    DialLocks() : CloseUpFixture("play") {}
    void SetUp() override {
        PlayFixture::SetUp();
        bindRooms(stage, ads->play());
        startInRoomOne();
    }
    void openDials(const LockCase& c) {
        for (Flag f : c.before) ads->var.*f = true;
        put(c.row().className).setPosition(c.at.x, c.at.y);
        run(c.toDials);
        const FrameRef& f = c.row().frame;
        const int dials = f.label.empty() ? f.number : content.get(c.row().className).frameOf(f.label);
        ASSERT_EQ(cu().currentFrame(), dials) << c.name;
    }
    void enter(const DialLockRow& row) {
        for (const std::string& dial : touchesToEnter(row)) run("tap /holder/dor/cu/" + dial);
    }
    Clip& cu() { return *room().child("cu"); }
};

TEST_F(DialLocks, EachCombinationIsEnteredByTouchesFromTheStartAndCountsOnlyWithItsClues) {
    for (const LockCase& c : kLocks) {
        SCOPED_TRACE(c.name);
        const DialLockRow& row = c.row();
        EXPECT_NO_THROW(checkDialLock(content, row));
        for (Flag clue : row.clues) ads->var.*clue = false;
        openDials(c);
        enter(row);
        for (size_t k = 0; k < row.combination.size(); ++k)
            EXPECT_EQ(cu().child(dialName(static_cast<int>(k) + 1))->currentFrame(), row.combination[k]);
        EXPECT_FALSE(ads->var.*row.solved) << "opened without its clues";
        // With the clues seen, fresh dials and the same touches open it.
        for (Flag clue : row.clues) ads->var.*clue = true;
        openDials(c);
        enter(row);
        EXPECT_TRUE(ads->var.*row.solved);
        run("wait 1500\nexpect /holder/dor/cu/sk visible yes");
    }
}

// The book lock's own steps around its dials: the clasp, the ring, the knife and the close.
TEST_F(DialLocks, TheBookLockOpensItsClaspOnceAndClosesAgainWhenTheKnifeIsTaken) {
    put("Symbol81_617");
    run("tap /holder/dor/cu/w1\nexpect var mate_clicked true\nframes 2\nexpect var HitClip false");
    EXPECT_FALSE(inputOn());
    run("wait 600\nexpect /holder/dor/cu label s1");
    EXPECT_TRUE(inputOn());
    // Opened again after the clasp: straight to the ring.
    put("Symbol81_617");
    run("expect /holder/dor/cu label s1\ntap /holder/dor/cu/w2\nexpect /holder/dor/cu label s2\n"
        "expect /holder/dor/cu/hh visible no");
    ads->var.book_seen = ads->var.radio_seen = true;
    put("Symbol81_617");
    run("tap /holder/dor/cu/w2\nexpect /holder/dor/cu/hh visible yes");
    // d1 moved off its star: shut, even with the rest right, until the lock is opened again.
    run("tap /holder/dor/cu/d1");
    enter(bookLockRow());
    EXPECT_FALSE(ads->var.book_used);
    put("Symbol81_617");
    run("tap /holder/dor/cu/w2");
    enter(bookLockRow());
    run("expect var book_used true\nwait 800\nexpect /holder/dor/cu label s4\ntap /holder/dor/cu/sk\n"
        "expect var knife_taken true\nwait 800\nexpect /holder/dor/cu frame 36");
    run("wait 500\nexpect inventory 51");
    // Solved and the knife taken, the lock opens on its last still frame.
    put("Symbol81_617");
    run("expect /holder/dor/cu frame 36");
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The kept dials come back from the store: only a number this lock wrote gives frames.
TEST(KeptDials, OnlyTheLocksOwnWholeNumberGivesBackItsFrames) {
    const std::string dots = "Symbol99_750";
    const double kept = keepDials(dots, {1, 2, 4, 5, 3});
    ASSERT_GT(kept, 0);
    EXPECT_EQ(keptDials(kept, dots, 5), (std::vector<int>{1, 2, 4, 5, 3}));
    EXPECT_EQ(keptDials(keepDials(dots, {31, 1, 1, 1, 1}), dots, 5), (std::vector<int>{31, 1, 1, 1, 1}));
    struct Case { const char* what; double value; size_t dials; };
    const Case refused[] = {
        {"another lock's", keepDials("Symbol81_617", {1, 2, 4, 5, 3}), 5},
        {"none kept", 0, 5},
        {"negative", -kept, 5},
        {"not whole", kept + 0.5, 5},
        {"past every mark", 1e12, 5},
        {"not a number", std::nan(""), 5},
        {"fewer dials than the lock has", keepDials(dots, {2, 3}), 5},
        {"more dials than the lock has", kept, 4},
    };
    for (const Case& c : refused) EXPECT_FALSE(keptDials(c.value, dots, c.dials).has_value()) << c.what;
    // Frames that cannot be kept are not kept at all.
    EXPECT_EQ(keepDials(dots, {1, 32}), 0);
    EXPECT_EQ(keepDials(dots, {1, 1, 1, 1, 1, 1}), 0);
    EXPECT_EQ(keepDials(dots, {0, 1}), 0);
}

}  // namespace
}  // namespace qv::test
