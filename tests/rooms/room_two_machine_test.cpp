// Room two's machine and staged close-ups on the real root, opened through the hotspot
// protocol of a fixture room that holds them as room two does (m9, m11, m12), and played with
// real taps and drags through the hit test.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "play/hotspot_room.h"
#include "../play/play_fixture.h"
#include "play/item_use/flag_rules.h"
#include "rooms/room_two/room_two_machine.h"

namespace qv::test {
namespace {

using item_use::Flag;

// Hotspot 11 gives two pieces, so it is done only when both are taken; with one flag set it must
// still open.
bool bothPieces(const MyVar& v) { return v.piece_taken1 && v.piece_taken2; }

// Each row pairs a hotspot number with the test on the record that tells when it is done. Once
// that test holds, the hotspot no longer shows a hand, which the tests check after the last pickup
// of each close-up.
const RoomRow kRoom{"R2bFxRoom",
                    {{9, [](const MyVar& v) { return v.cup_taken1; }, nullptr},
                     {11, bothPieces, nullptr},
                     {12, [](const MyVar& v) { return v.ivory_taken2; }, nullptr}},
                    nullptr};

struct RoomTwoMachine : PlayFixture {
    RoomTwoMachine() : PlayFixture("room2b") {}

    // The base SetUp comes first, since the bindings need its stage and its play object. The
    // fixture room goes up last, when both bindings are in place and the game has started.
    void SetUp() override {
        PlayFixture::SetUp();
        bindRoom(stage, ads->play(), kRoom);
        bindRoomTwoMachine(stage, ads->play());
        startInRoomOne();
        putRoom("R2bFxRoom");
    }
    // Input counts as on only when the root and its children both take touches; either one
    // switched off is enough to block play.
    bool inputOn() { return ads->root().touchable() && ads->root().childrenTouchable(); }
    // Throws instead of returning null, so a close-up that failed to open ends the test with its
    // number in the message and callers can use the reference unchecked.
    Clip& closeUp(int k) {
        Clip* c = stage.find("/holder/dor/m" + std::to_string(k) + "/cu");
        if (!c) throw std::runtime_error("close-up m" + std::to_string(k) + " is not open");
        return *c;
    }
    // Closes the open close-up and opens hotspot k again.
    void reopen(int k) {
        // Needs a close-up open and hotspot k not yet done, as a finished hotspot does not open
        // again. Flags in the record survive this, so it shows the stage a returning player finds.
        run("tap /holder/Down_btn\ntap /holder/dor/m" + std::to_string(k) + "\nwait 20");
    }
};

// ---- the machine -------------------------------------------------------------------------

TEST_F(RoomTwoMachine, MachineTakesTheRecordByDragThenTheMotorAndGivesTwoCountedPieces) {
    give({35});
    const std::string cu = "/holder/dor/m11/cu";
    run("tap /holder/dor/m11\nwait 20\nexpect " + cu + " frame 1\nexpect " + cu + "/m1 hand yes");
    // Read before the first drag, so both misses below are measured against the untouched place.
    const Point home{closeUp(11).child("m1")->x(), closeUp(11).child("m1")->y()};

    // Released short of the turntable: straight home, nothing changed; tried again at once.
    for (int i = 0; i < 2; ++i) {
        // The second pass shows that a miss leaves the part ready to be dragged again and that its
        // home has not shifted. The same drag with 40 falls short where 1500 arrives.
        run("drag " + cu + "/m1 to " + cu + "/dd 40\nexpect var object_hit false\nexpect " + cu + " frame 1");
        EXPECT_DOUBLE_EQ(closeUp(11).child("m1")->x(), home.x);
        EXPECT_DOUBLE_EQ(closeUp(11).child("m1")->y(), home.y);
    }
    // Onto the turntable: the machine opens.
    run("drag " + cu + "/m1 to " + cu + "/dd 1500\nexpect var object_hit true\nexpect " + cu + " frame 2\n"
        "expect " + cu + "/w1 hand yes");
    // Closed and opened again: the machine at once; a tap with nothing selected does nothing.
    reopen(11);
    // The close-up comes back on frame 2 because object_hit is kept in the record. Item 35 is used
    // up by the tap, so the inventory is then empty.
    run("expect " + cu + " frame 2\ntap " + cu + "/w1\nexpect var machine_hitted false\n"
        "select 35\ntap " + cu + "/w1\nexpect var machine_hitted true\nexpect inventory");
    // Checked straight after the tap, with no time run in between: the flag is set at once, while
    // input stays off until the animation ends.
    EXPECT_FALSE(inputOn());
    stage.runFor(1500);
    EXPECT_TRUE(inputOn());
    // The second piece is taken first, to show that the order is free. Both pieces share entry 36
    // and the counter IconCount1, so the inventory lists 36 once and the text on its icon goes
    // from 1 to 2.
    run("expect " + cu + " frame 37\nexpect " + cu + "/pt1 hand yes\nexpect " + cu + "/pt2 hand yes\n"
        "tap " + cu + "/pt2\nwait 500\nexpect var piece_taken2 true\nexpect var IconCount1 1\nexpect inventory 36\n"
        "expect /pannals/content/md36/gtxt text \"1\"");
    // Reopened with one piece taken: only the other is offered.
    reopen(11);
    run("expect " + cu + " frame 37\nexpect " + cu + "/pt2 visible no\nexpect " + cu + "/pt1 hand yes\n"
        "tap " + cu + "/pt1\nwait 500\nexpect var IconCount1 2\nexpect inventory 36\n"
        "expect /pannals/content/md36/gtxt text \"2\"");
    // Both taken: the hotspot is done with.
    run("tap /holder/Down_btn\nexpect /holder/dor/m11 hand no");
}

// ---- the crate -------------------------------------------------------

TEST_F(RoomTwoMachine, CrowbarComesBackAfterTheFirstStageAndIsUsedUpByTheSecond) {
    // The inventory lists the item given last first, so 21 then 38 reads as "38 21" below.
    give({21, 38});
    const std::string cu = "/holder/dor/m12/cu";
    run("tap /holder/dor/m12\nwait 20\nexpect " + cu + " frame 1\n"
        // The tool on the crowbar's stage does nothing.
        "select 21\ntap " + cu + "/w1\nexpect var tool_hitted false\nexpect /pannals/content/md21 frame 2\n"
        "select 38\ntap " + cu + "/w1\nexpect var crowbar_hitted true\nexpect inventory 38 21");
    // While the first stage plays, the crowbar keeps its place in the list and only its icon is
    // hidden. The icon returns on frame 1, unselected, so it has to be selected again for w3.
    EXPECT_FALSE(ads->play().inventory.itemClip(38)->visible());
    EXPECT_FALSE(inputOn());
    stage.runFor(1200);
    run("expect " + cu + " label s1\nexpect /pannals/content/md38 visible yes\nexpect /pannals/content/md38 frame 1\n"
        "expect inventory 38 21\n"
        "select 38\ntap " + cu + "/w3\nexpect var crowbar_hitted1 true\nexpect inventory 21\nwait 1100\n"
        "expect " + cu + " label s3\n"
        // The tool goes straight to the touch stage, without an animation.
        "select 21\ntap " + cu + "/w4\nexpect var tool_hitted true\nexpect " + cu + " label s4\nexpect inventory\n"
        "expect " + cu + "/w5 hand yes\ntap " + cu + "/w5\nexpect var tool_clicked true");
    EXPECT_FALSE(inputOn());
    stage.runFor(1400);
    run("expect " + cu + " frame 90\nexpect " + cu + "/pt hand yes");
}

TEST_F(RoomTwoMachine, IvoryFromTheCrateAddsToTheOneFromTheCutterInEitherOrder) {
    struct Case {
        bool cutterFirst;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.cutterFirst ? "cutter first" : "crate first");
        // Both orders run in one fixture, so the inventory and the record are cleared first.
        // Otherwise ivory_taken2 from the first pass would leave hotspot 12 done and the counter
        // would not start from zero.
        ads->array.clear();
        ads->var.reset_fun();
        // With all four crate flags set, the close-up opens on its last frame, 90, and the ivory
        // can be taken without playing the stages.
        ads->var.crowbar_hitted = ads->var.crowbar_hitted1 = ads->var.tool_hitted = ads->var.tool_clicked = true;
        ads->funloop();
        putRoom("R2bFxRoom");
        if (c.cutterFirst) {  // as the cutter close-up's counted pickup gives it
            ads->var.ivory_taken1 = true;
            ads->play().inventory.takeCounted(27);
            stage.runFor(500);
        }
        run("tap /holder/dor/m12\nwait 20\nexpect /holder/dor/m12/cu frame 90\ntap /holder/dor/m12/cu/pt\nwait 500\n"
            "expect var ivory_taken2 true\nexpect inventory 27");
        // Each pickup adds one to the shared IconCount: cutter first gives 1 + 1 = 2 here, crate
        // first gives 1 here and 2 after the cutter's pickup below.
        EXPECT_EQ(ads->var.IconCount, c.cutterFirst ? 2 : 1);
        run("tap /holder/Down_btn\nexpect /holder/dor/m12 hand no");
        if (!c.cutterFirst) {
            ads->var.ivory_taken1 = true;
            ads->play().inventory.takeCounted(27);
            stage.runFor(500);
            EXPECT_EQ(ads->var.IconCount, 2);
        }
        run("expect inventory 27\nexpect /pannals/content/md27/gtxt text \"2\"");
    }
}

// ---- the cauldron -------------------------------------------------------------

TEST_F(RoomTwoMachine, MushroomIsRefusedUntilTheBooksLastPageHasBeenRead) {
    // The first stage is marked as done, so the close-up opens at s1, where the mushroom's target
    // w2 is next.
    ads->var.air_hitted = true;
    give({40, 47});
    const std::string cu = "/holder/dor/m9/cu";
    run("tap /holder/dor/m9\nwait 20\nexpect " + cu + " label s1\nexpect " + cu + "/hh visible no\n"
        "select 40\ntap " + cu + "/w2\nexpect var mushroom_hitted false\nexpect /pannals/content/md40 frame 2\n"
        "expect " + cu + " label s1");
    // Page two of the book is not enough.
    ads->var.book_seen1 = true;
    // Reopened after the flag changes, so that the close-up is set up from the new record.
    reopen(9);
    run("select 40\ntap " + cu + "/w2\nexpect var mushroom_hitted false\nexpect " + cu + "/hh visible no");
    ads->var.book_seen2 = true;
    reopen(9);
    run("expect " + cu + "/hh visible yes\nselect 40\ntap " + cu + "/w2\nexpect var mushroom_hitted true\n"
        "expect inventory 47\nwait 600\nexpect " + cu + " label s3");
}

TEST_F(RoomTwoMachine, FiveStagesTakeTheirItemsInTurnPutTheBookAwayAndEndWithTheCup) {
    ads->var.book_seen2 = true;
    give({47, 49, 41, 22, 40, 39});
    const std::string cu = "/holder/dor/m9/cu";
    // One stage: the item it takes, the target to tap, the flag it sets, how long its animation
    // keeps input off, and the label it stops on.
    struct Step {
        int item;
        const char* target;
        const char* flag;
        int ms;
        const char* rest;
    };
    const Step steps[] = {{39, "w1", "air_hitted", 800, "s1"},   {40, "w2", "mushroom_hitted", 600, "s3"},
                          {22, "w3", "flower_hitted", 500, "s5"}, {41, "w4", "water_hitted", 3000, "s7"},
                          {49, "w5", "cup_hitted", 700, "s9"}};
    run("tap /holder/dor/m9\nwait 20\nexpect " + cu + " frame 1");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.flag);
        // Another item held on this stage's target does nothing.
        const int other = s.item == 49 ? 0 : 49;
        // Item 49 serves as the wrong item for the first four stages. On the fifth it is the right
        // one, so other is 0 and the check is skipped.
        if (other) run("select 49\ntap " + cu + "/" + s.target + "\nexpect var " + s.flag + " false");
        run("select " + std::to_string(s.item) + "\ntap " + cu + "/" + s.target + "\nexpect var " + s.flag + " true");
        EXPECT_FALSE(inputOn());
        stage.runFor(s.ms);
        EXPECT_TRUE(inputOn());
        run("expect " + cu + " label " + s.rest);
        EXPECT_EQ(std::count(ads->array.begin(), ads->array.end(), s.item), 0);
    }
    // The water stage put the book away.
    EXPECT_EQ(std::count(ads->array.begin(), ads->array.end(), 47), 0);
    // The empty list shows that the five items and the book are all gone. Taking the cup sets
    // cup_taken1, the flag that finishes hotspot 9.
    run("expect inventory\nexpect " + cu + "/sk hand yes\ntap " + cu + "/sk\nwait 500\nexpect var cup_taken1 true\n"
        "expect inventory 50\ntap /holder/Down_btn\nexpect /holder/dor/m9 hand no");
}

// ---- reopening ---------------------------------------------------------------------------

TEST_F(RoomTwoMachine, ReopeningResumesEachCloseUpAtItsFirstUnfinishedStage) {
    struct Case {
        int k;
        std::vector<Flag> set;
        const char* label;  // "" when the stage has none: then `frame`
        int frame;
        const char* armed;
    };
    // Within each hotspot the rows go one stage further at a time. The s1 row of hotspot 9 also
    // sets book_seen2, since the mushroom stage depends on it; later rows have mushroom_hitted and
    // do without it.
    const Case cases[] = {
        {11, {}, "", 1, "m1"},
        {11, {&MyVar::object_hit}, "", 2, "w1"},
        {11, {&MyVar::object_hit, &MyVar::machine_hitted}, "", 37, "pt1"},
        {12, {}, "", 1, "w1"},
        {12, {&MyVar::crowbar_hitted}, "s1", 0, "w3"},
        {12, {&MyVar::crowbar_hitted, &MyVar::crowbar_hitted1}, "s3", 0, "w4"},
        {12, {&MyVar::crowbar_hitted, &MyVar::crowbar_hitted1, &MyVar::tool_hitted}, "s4", 0, "w5"},
        {12, {&MyVar::crowbar_hitted, &MyVar::crowbar_hitted1, &MyVar::tool_hitted, &MyVar::tool_clicked}, "", 90, "pt"},
        {9, {}, "", 1, "w1"},
        {9, {&MyVar::air_hitted, &MyVar::book_seen2}, "s1", 0, "w2"},
        {9, {&MyVar::air_hitted, &MyVar::mushroom_hitted}, "s3", 0, "w3"},
        {9, {&MyVar::air_hitted, &MyVar::mushroom_hitted, &MyVar::flower_hitted}, "s5", 0, "w4"},
        {9, {&MyVar::air_hitted, &MyVar::mushroom_hitted, &MyVar::flower_hitted, &MyVar::water_hitted}, "s7", 0, "w5"},
        {9, {&MyVar::air_hitted, &MyVar::mushroom_hitted, &MyVar::flower_hitted, &MyVar::water_hitted, &MyVar::cup_hitted},
         "s9", 0, "sk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "m" << c.k << " " << c.label << c.frame);
        // Clears the flags of the row before, so each row stands only on its own set; the room is
        // then put up afresh from that record.
        ads->var.reset_fun();
        for (Flag f : c.set) ads->var.*f = true;
        putRoom("R2bFxRoom");
        const std::string cu = "/holder/dor/m" + std::to_string(c.k) + "/cu";
        run("tap /holder/dor/m" + std::to_string(c.k) + "\nwait 20\n" +
            (*c.label ? "expect " + cu + " label " + c.label : "expect " + cu + " frame " + std::to_string(c.frame)) +
            "\nexpect " + cu + "/" + c.armed + " hand yes");
        // A resumed close-up must stand still at its stage instead of replaying the animation that
        // led there. Hotspot 11 with both flags, for instance, is on frame 37 after a wait of 20,
        // though the animation itself was given 1500.
        EXPECT_FALSE(closeUp(c.k).isPlaying());
        run("tap /holder/Down_btn");
    }
}

}  // namespace
}  // namespace qv::test
