// The dial lock on the real root: dials tapped through the hit test, the combination tested
// with its clues after every tap, the opening with input off, the rewards, and the check of a
// row against the content. One fixture lock takes the combinations and clues of every dial
// lock of the game in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "close_up_fixture.h"
#include "play/item_use/bare_touch.h"
#include "play/item_use/dial_lock.h"
#include "play/item_use/two_piece_target.h"

namespace qv::test {
namespace {

using namespace item_use;

struct Combination {
    const char* lock;
    std::vector<int> values;
    std::vector<Flag> clues;
    Flag solved;
};

// The combinations and clues of the book lock, the dots lock, the three locks of the upper
// view and the escape wheel.
const Combination kCombinations[] = {
    {"book", {1, 2, 4, 3}, {&MyVar::book_seen, &MyVar::radio_seen}, &MyVar::book_used},
    {"dots", {1, 2, 4, 5, 3}, {&MyVar::dots_seen}, &MyVar::dots_used},
    {"mask", {2, 6, 8, 9}, {&MyVar::mask_seen1, &MyVar::mask_seen2, &MyVar::mask_seen3, &MyVar::mask_seen4}, &MyVar::mask_used},
    {"shape", {8, 7, 6, 2}, {&MyVar::shape_seen}, &MyVar::shape_used},
    {"luke", {10, 4, 2, 9}, {&MyVar::luke_seen, &MyVar::luke_seen1}, &MyVar::luke_used},
    {"wheel", {1, 2, 3}, {&MyVar::shape_seen}, &MyVar::rotate_used},
};

// The fixture lock: a touch on its closed view shows the dials ("s2"); solved, it plays
// "s3" to "s4", which offers item 51; taking it plays "s5" to the last frame.
DialLockRow fixtureRow(const Combination& c) {
    return {.className = "FzDialLock", .frame = "s2", .combination = c.values, .clues = c.clues, .solved = c.solved,
            .resume = {{c.solved, "s4"}}, .anim = {"s3", 5, "s4"}, .rewards = {{"sk", 51, &MyVar::knife_taken}},
            .whenTaken = GoTo::playFrom("s5")};
}

struct DialLock : CloseUpFixture {
    DialLock() : CloseUpFixture("forms") {}
    int solvedCalls = 0, openedCalls = 0;

    void SetUp() override {
        PlayFixture::SetUp();
        startInRoomOne();
        putRoom("FzRoom");
    }
    void bindFixtureLock(DialLockRow row) {
        row.onSolve = [this] { ++solvedCalls; };
        row.afterOpening = [this](Clip&) { ++openedCalls; };
        FramePlan plan(row.className);
        addBareTouch(plan, ads->play(), {.then = GoTo::show("s2"), .resume = {{row.solved, "s4"}}});
        addDialLock(plan, ads->play(), row);
        plan.stopAt(8);
        plan.bind(stage);
    }
    // Opens the fixture lock afresh and shows its dials.
    void openDials() {
        put("FzDialLock");
        run("tap /holder/dor/cu/w1\nexpect /holder/dor/cu label s2");
    }
    void tapDial(const std::string& dial) { run("tap /holder/dor/cu/" + dial); }
    // The frame a dial shows, 0 when the lock shows no such dial.
    int dialFrame(const std::string& dial) {
        Clip* d = cu().child(dial);
        return d ? d->currentFrame() : 0;
    }
    Clip& cu() { return *room().child("cu"); }
};

TEST_F(DialLock, EveryCombinationIsEnteredByTouchesAndOpensOnlyOnceItsCluesAreSeen) {
    for (const Combination& c : kCombinations) {
        SCOPED_TRACE(c.lock);
        ads->var.reset_fun();
        solvedCalls = openedCalls = 0;
        const DialLockRow row = fixtureRow(c);
        ASSERT_NO_THROW(checkDialLock(content, row));
        bindFixtureLock(row);
        const std::vector<std::string> touches = touchesToEnter(row);

        // Before the clues: the whole combination entered leaves the lock shut, hint hidden.
        openDials();
        run("expect /holder/dor/cu/hh visible no");
        for (const std::string& d : touches) tapDial(d);
        for (size_t k = 0; k < c.values.size(); ++k)
            EXPECT_EQ(dialFrame(dialName(static_cast<int>(k) + 1)), c.values[k]);
        EXPECT_FALSE(ads->var.*c.solved);
        EXPECT_EQ(cu().currentLabel(), "s2");

        // Clues seen but one missing still keeps it shut.
        if (c.clues.size() > 1) {
            for (size_t i = 0; i + 1 < c.clues.size(); ++i) ads->var.*c.clues[i] = true;
            openDials();
            for (const std::string& d : touches) tapDial(d);
            EXPECT_FALSE(ads->var.*c.solved);
        }

        // Every clue seen: the hint shows, and the lock opens on the last touch, not before.
        for (Flag f : c.clues) ads->var.*f = true;
        openDials();
        run("expect /holder/dor/cu/hh visible yes");
        for (size_t i = 0; i < touches.size(); ++i) {
            EXPECT_FALSE(ads->var.*c.solved) << "opened early, before touch " << i + 1;
            tapDial(touches[i]);
        }
        EXPECT_TRUE(ads->var.*c.solved);
        EXPECT_EQ(solvedCalls, 1);
        EXPECT_TRUE(cu().isPlaying());
        EXPECT_FALSE(inputOn());
        stage.runFor(300);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(openedCalls, 1);
        // The dials stay in the opened look, disarmed.
        run("expect /holder/dor/cu label s4\nexpect /holder/dor/cu/sk hand yes\nexpect /holder/dor/cu/d1 hand no");
        const int before = dialFrame("d1");
        tapDial("d1");
        EXPECT_EQ(dialFrame("d1"), before);
        EXPECT_EQ(solvedCalls, 1);
    }
}

TEST_F(DialLock, ADialStopsAtItsLastFrameAndOneMovedPastItsValueStaysWrongUntilTheDialsAreShownAnew) {
    const Combination& book = kCombinations[0];
    bindFixtureLock(fixtureRow(book));
    for (Flag f : book.clues) ads->var.*f = true;
    openDials();
    for (int i = 0; i < 12; ++i) tapDial("d2");
    EXPECT_EQ(dialFrame("d2"), 10) << "no wrap-around at the last frame";

    openDials();
    tapDial("d1");  // off its value 1, for good
    for (const std::string& d : touchesToEnter(fixtureRow(book))) tapDial(d);
    EXPECT_FALSE(ads->var.book_used);
    run("expect /holder/dor/cu label s2\nexpect /holder/dor/cu/d1 frame 2");

    openDials();
    run("expect /holder/dor/cu/d1 frame 1\nexpect /holder/dor/cu/d2 frame 1");
    for (const std::string& d : touchesToEnter(fixtureRow(book))) tapDial(d);
    EXPECT_TRUE(ads->var.book_used);
}

TEST_F(DialLock, CluesSeenWithTheCombinationStandingCountFromTheNextTouch) {
    // The luke lock's first value is its dial's last frame, so a touch there keeps it.
    const Combination& luke = kCombinations[4];
    bindFixtureLock(fixtureRow(luke));
    openDials();
    for (const std::string& d : touchesToEnter(fixtureRow(luke))) tapDial(d);
    for (Flag f : luke.clues) ads->var.*f = true;
    stage.runFor(200);
    EXPECT_FALSE(ads->var.luke_used) << "tested only after a touch";
    tapDial("d1");
    EXPECT_EQ(dialFrame("d1"), 10);
    EXPECT_TRUE(ads->var.luke_used);
}

TEST_F(DialLock, ASolvedLockReopensOpenedAndTakingTheRewardPlaysOn) {
    const Combination& book = kCombinations[0];
    bindFixtureLock(fixtureRow(book));
    ads->var.book_used = true;
    put("FzDialLock");
    run("expect /holder/dor/cu label s4\nexpect /holder/dor/cu/sk hand yes");
    // The dials frame, shown by a stale label, forwards to the opened look.
    cu().showFrame("s2");
    EXPECT_EQ(cu().currentLabel(), "s4");
    run("tap /holder/dor/cu/sk\nexpect var knife_taken true");
    stage.runFor(600);
    EXPECT_EQ(cu().currentFrame(), 8) << "taking the reward plays on from s5";
    run("expect inventory 51");
    EXPECT_EQ(solvedCalls, 0);
}

TEST_F(DialLock, DotsLockTakesItsRoundPiecesThenItsDialsThenOffersTwoRewards) {
    // The dots lock as one plan: the closed view, the round slot by the two-piece rule, the
    // five dials, the opening and two rewards.
    const TwoPieceRow slot{.className = "FzDotsLock", .frame = 2, .item = 37, .first = &MyVar::round_hitted1,
                           .second = &MyVar::round_hitted2, .resume = {{&MyVar::round_hitted2, 3}},
                           .whenComplete = GoTo::show(3)};
    FramePlan plan("FzDotsLock");
    addBareTouch(plan, ads->play(), {.then = GoTo::show(2), .resume = {{&MyVar::dots_used, "s1"}}});
    addPictureRules(plan, ads->play(), twoPieceSlotLook(slot, 1));
    addTwoPieceTarget(plan, ads->play(), slot);
    const DialLockRow dials{.frame = 3, .combination = {1, 2, 4, 5, 3},
                            .clues = {&MyVar::dots_seen}, .solved = &MyVar::dots_used,
                            .resume = {{&MyVar::dots_used, "s1"}}, .anim = {4, 6, "s1"},
                            .rewards = {{"sk", 38, &MyVar::crowbar_taken}, {"sk1", 39, &MyVar::air_taken}}};
    addDialLock(plan, ads->play(), dials);  // the row names no class: the plan's
    plan.bind(stage);

    ads->var.dots_seen = true;
    give({37, 37});
    put("FzDotsLock");
    run("tap /holder/dor/cu/w1\nselect 37\ntap /holder/dor/cu/w1\nselect 37\ntap /holder/dor/cu/w1\n"
        "expect /holder/dor/cu frame 3\nexpect /holder/dor/cu/hh visible yes");
    for (const std::string& d : touchesToEnter(dials)) tapDial(d);
    EXPECT_TRUE(ads->var.dots_used);
    stage.runFor(300);
    run("expect /holder/dor/cu label s1\ntap /holder/dor/cu/sk\nwait 500\nexpect var crowbar_taken true\n"
        "expect /holder/dor/cu label s1\nexpect /holder/dor/cu/sk1 hand yes\ntap /holder/dor/cu/sk1\nwait 500\n"
        "expect inventory 39 38");
    put("FzDotsLock");
    run("expect /holder/dor/cu label s1\nexpect /holder/dor/cu/sk visible no\nexpect /holder/dor/cu/sk1 visible no");
}

TEST_F(DialLock, ARowTheContentCannotEnterStopsTheBindingWithTheDialAndWhy) {
    struct Case {
        DialLockRow row;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        // d1 has three frames.
        {{.className = "FzShortDialLock", .frame = 2, .combination = {4}, .solved = &MyVar::book_used, .hint = ""},
         {"FzShortDialLock", "d1", "4", "3 frames"}},
        {{.className = "FzShortDialLock", .frame = 2, .combination = {3, 2}, .solved = &MyVar::book_used, .hint = ""},
         {"no dial d2 on frame 2"}},
        {{.className = "FzShortDialLock", .frame = 2, .combination = {1}, .solved = &MyVar::book_used, .hint = ""},
         {"before any click"}},
        {{.className = "FzDialLock", .frame = "s9", .combination = {2}, .solved = &MyVar::book_used}, {"s9"}},
        {{.className = "FzDialLock", .frame = "s2", .combination = {1, 11}, .solved = &MyVar::book_used},
         {"d2", "11", "10 frames"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says.front());
        try {
            bindDialLock(stage, ads->play(), c.row);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            for (const std::string& s : c.says) EXPECT_NE(std::string(e.what()).find(s), std::string::npos) << e.what();
        }
    }
    // The largest value a dial has a frame for is accepted.
    EXPECT_NO_THROW(checkDialLock(content, {.className = "FzShortDialLock", .frame = 2, .combination = {3}}));
}

}  // namespace
}  // namespace qv::test
