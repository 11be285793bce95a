// The two-piece rule on the real root and strip, once for each kind of lock that uses it: a
// lock that completes on a frame of its own and opens the way on (item 36), one that plays
// an animation and offers a reward (item 27), and a slot on the second frame of a larger
// close-up that moves on to its next frame (item 37). Each has its own counter.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "close_up_fixture.h"
#include "play/item_use/bare_touch.h"
#include "play/item_use/two_piece_target.h"

namespace qv::test {
namespace {

using namespace item_use;

const TwoPieceRow kPieceLock{.className = "FzPieceLock", .item = 36, .first = &MyVar::piece_hitted1,
                             .second = &MyVar::piece_hitted2, .resume = {{&MyVar::piece_hitted2, 2}},
                             .whenComplete = GoTo::show(2)};
const TwoPieceRow kIvoryLock{.className = "FzIvoryLock", .item = 27, .first = &MyVar::ivory_hitted1,
                             .second = &MyVar::ivory_hitted2, .resume = {{&MyVar::ivory_hitted2, "s1"}},
                             .whenComplete = GoTo::playFrom(2), .anim = {2, 5, "s1"},
                             .reward = {"sk", 60, &MyVar::wheel_taken1}};
const TwoPieceRow kRoundSlot{.className = "FzDotsLock", .frame = 2, .item = 37, .first = &MyVar::round_hitted1,
                             .second = &MyVar::round_hitted2, .resume = {{&MyVar::round_hitted2, 3}},
                             .whenComplete = GoTo::show(3)};

struct TwoPiece : CloseUpFixture {
    TwoPiece() : CloseUpFixture("forms") {}

    void SetUp() override {
        PlayFixture::SetUp();
        TwoPieceRow piece = kPieceLock;
        piece.beforeComplete = [this](Clip&) { ads->rootChild("Right_btn")->setVisible(true); };
        bindTwoPieceTarget(stage, ads->play(), piece);
        bindTwoPieceTarget(stage, ads->play(), kIvoryLock);
        // The dots lock: its closed look shows the slot by the flags; a touch leads to the slot.
        FramePlan dots("FzDotsLock");
        addBareTouch(dots, ads->play(), {.then = GoTo::show(2)});
        addPictureRules(dots, ads->play(), twoPieceSlotLook(kRoundSlot, 1));
        addTwoPieceTarget(dots, ads->play(), kRoundSlot);
        dots.stopAt(3);
        dots.bind(stage);
        startInRoomOne();
        putRoom("FzRoom");
    }
    // Opens the lock afresh on the frame its target lives on.
    void open(const TwoPieceRow& row) {
        put(row.className);
        if (row.frame.number == 2) run("tap /holder/dor/cu/w1\nexpect /holder/dor/cu frame 2");
    }
    std::string count(int item) { return ads->play().inventory.itemClip(item)->child("gtxt")->text(); }
};

struct Lock {
    const TwoPieceRow* row;
    std::function<void(TwoPiece&)> completes;  // right after the second piece
    std::function<void(TwoPiece&)> reopened;   // opens it again once complete
};

const Lock kLocks[] = {
    {&kPieceLock,
     [](TwoPiece& t) {
         EXPECT_TRUE(t.ads->rootChild("Right_btn")->visible()) << "the way on opens at once";
         t.run("expect /holder/dor/cu frame 2");
     },
     [](TwoPiece& t) {
         t.put("FzPieceLock");
         t.run("expect /holder/dor/cu frame 2\nexpect /holder/dor/cu/bb frame 3");
     }},
    {&kIvoryLock,
     [](TwoPiece& t) {
         t.stage.runFor(Stage::kFrameMs);
         EXPECT_FALSE(t.inputOn());
         t.stage.runFor(300);
         EXPECT_TRUE(t.inputOn());
         t.run("expect /holder/dor/cu label s1\nexpect /holder/dor/cu/sk hand yes");
     },
     [](TwoPiece& t) {
         t.put("FzIvoryLock");
         t.run("expect /holder/dor/cu label s1\nexpect /holder/dor/cu/bb frame 3\nexpect /holder/dor/cu/sk visible yes");
     }},
    {&kRoundSlot,
     [](TwoPiece& t) { t.run("expect /holder/dor/cu frame 3"); },
     [](TwoPiece& t) {
         // Closed look with both pieces, and one touch leads straight past the slot.
         t.put("FzDotsLock");
         t.run("expect /holder/dor/cu frame 1\nexpect /holder/dor/cu/bb frame 3\n"
               "tap /holder/dor/cu/w1\nexpect /holder/dor/cu frame 3");
     }},
};

TEST_F(TwoPiece, TwoCopiesHeldGoInOnePerTouchTheCountFallsAndTheSecondCompletes) {
    for (const Lock& lock : kLocks) {
        const TwoPieceRow& row = *lock.row;
        SCOPED_TRACE(row.className);
        ads->var.reset_fun();
        ads->prev();
        ads->rootChild("Right_btn")->setVisible(false);
        give({row.item, row.item, 17});
        ASSERT_EQ(ads->play().inventory.countOf(row.item), 2);
        open(row);
        // Nothing selected, then another item: nothing changes, the other item stays selected.
        run("tap /holder/dor/cu/w1\nselect 17\ntap /holder/dor/cu/w1\nexpect /pannals/content/md17 frame 2");
        EXPECT_FALSE(ads->var.*row.first);
        EXPECT_EQ(ads->play().inventory.countOf(row.item), 2);
        run("expect /holder/dor/cu/bb frame 1");

        run("select " + std::to_string(row.item) + "\ntap /holder/dor/cu/w1\nexpect /holder/dor/cu/bb frame 2\n"
            "expect /pannals/content/md" + std::to_string(row.item) + " frame 1");
        EXPECT_TRUE(ads->var.*row.first);
        EXPECT_FALSE(ads->var.*row.second);
        EXPECT_EQ(ads->play().inventory.countOf(row.item), 1);
        EXPECT_EQ(count(row.item), "1");
        EXPECT_EQ(held(), (std::vector<int>{17, row.item})) << "the entry stays while a copy is left";
        EXPECT_FALSE(ads->rootChild("Right_btn")->visible());

        // Opened again: the first piece is in its slot and the target waits for the second.
        open(row);
        run("expect /holder/dor/cu/bb frame 2\nexpect /holder/dor/cu/w1 hand yes\n"
            "select " + std::to_string(row.item) + "\ntap /holder/dor/cu/w1");
        EXPECT_TRUE(ads->var.*row.second);
        EXPECT_EQ(ads->play().inventory.countOf(row.item), 0);
        EXPECT_EQ(held(), std::vector<int>{17}) << "the last copy leaves the strip";
        lock.completes(*this);

        // A further touch, where the target is still there, does nothing.
        if (stage.find("/holder/dor/cu/w1")) {
            run("select 17\ntap /holder/dor/cu/w1\nexpect /pannals/content/md17 frame 2");
            EXPECT_EQ(held(), std::vector<int>{17});
            ads->prev();
        }
        lock.reopened(*this);
    }
}

TEST_F(TwoPiece, OneCopyLeavesTheStripAndTheSecondPickedUpLaterComesBackWithCountOne) {
    for (const Lock& lock : kLocks) {
        const TwoPieceRow& row = *lock.row;
        SCOPED_TRACE(row.className);
        ads->var.reset_fun();
        give({row.item});
        open(row);
        run("select " + std::to_string(row.item) + "\ntap /holder/dor/cu/w1\nexpect /holder/dor/cu/bb frame 2");
        EXPECT_EQ(ads->play().inventory.countOf(row.item), 0);
        EXPECT_EQ(held(), std::vector<int>{}) << "the only copy left the strip";

        give({row.item});
        EXPECT_EQ(held(), std::vector<int>{row.item});
        EXPECT_EQ(ads->play().inventory.countOf(row.item), 1);
        EXPECT_EQ(count(row.item), "1");
        open(row);
        run("select " + std::to_string(row.item) + "\ntap /holder/dor/cu/w1");
        EXPECT_TRUE(ads->var.*row.second);
        EXPECT_EQ(held(), std::vector<int>{});
        lock.completes(*this);
    }
}

TEST_F(TwoPiece, ARowForAnItemThatIsNotCountedStopsTheBinding) {
    TwoPieceRow row = kPieceLock;
    row.item = 5;
    EXPECT_THROW(bindTwoPieceTarget(stage, ads->play(), row), ContentError);
}

}  // namespace
}  // namespace qv::test
