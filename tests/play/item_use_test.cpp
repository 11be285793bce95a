// The item-use forms on the real root: one fixture close-up per form, opened through the
// hotspot protocol of a fixture room (or put straight into the room and rebuilt), played with
// real taps on the strip and the close-up through the hit test.
#include <gtest/gtest.h>


#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/headless_platform.h"
#include "driver/script.h"
#include "play/hotspot_room.h"
#include "close_up_fixture.h"
#include "play/item_use/bare_touch.h"
#include "play/item_use/chain.h"
#include "play/item_use/group_target.h"
#include "play/item_use/pickup.h"
#include "play/item_use/plain_target.h"
#include "play/item_use/returning_target.h"
#include "play/item_use/several_items_target.h"
#include "play/item_use/staged_close_up.h"
#include "play/item_use/state_display.h"
#include "play/item_use/two_piece_target.h"
#include "platform/common/sqlite_store.h"
#include "shell/ads.h"
#include "shell/settings.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using namespace item_use;

// Four hotspots, always openable: the plain target, the several-items stand, the staged bed
// and a clue.
const RoomRow kRoom{"FxRoom", {{1, nullptr, nullptr}, {2, nullptr, nullptr}, {3, nullptr, nullptr}, {4, nullptr, nullptr}},
                    nullptr};

// The fixture classes' rows, as a room would declare them.
void bindForms(Stage& stage, Play& ads, std::vector<std::string>& placed) {
    // FxSpot's closed picture moves to frame 3 once jar_hitted holds. Its sk there is hidden by
    // water_taken, the same flag the FxPlain reward sets, so the room picture and the close-up
    // agree on whether the reward is gone.
    bindStateDisplay(stage, ads, {.className = "FxSpot",
                                  .closedLooks = {{&MyVar::jar_hitted, 3}},
                                  .pictures = {{3, {hideWhen("sk", &MyVar::water_taken)}}}});
    // Item 17 sets jar_hitted and the clip plays from frame 2 to rest on 15, where sk offers item
    // 41. The pair jar_hitted and water_taken is all that a reopened close-up has to rebuild
    // itself from.
    bindPlainTarget(stage, ads, {.className = "FxPlain", .item = 17, .used = &MyVar::jar_hitted,
                                 .anim = {2, 14, 15}, .reward = {"sk", 41, &MyVar::water_taken}});
    // Only a seen flag and no closed look: opening the clue is remembered in luke_seen, yet the
    // hotspot goes back to frame 1 when closed.
    bindStateDisplay(stage, ads, {.className = "FxClue", .seen = &MyVar::luke_seen});

    // The row names no flag, because nothing about this use is kept. The item returns and
    // backToStart puts the clip on frame 1 again, so the same touch can be repeated.
    bindReturningTarget(stage, ads, {.className = "FxKeyhole", .item = 6, .anim = {2, 14, 15}, .backToStart = true});

    // Both targets share this list. The one that makes the last of these flags true consumes the
    // item, whichever of the two it is.
    const std::vector<Flag> hams = {&MyVar::ham_hitted1, &MyVar::ham_hitted2};
    // Each class gets its own used flag but the same item and group. With ham_hitted2 already set,
    // striking FxHam1 completes the group, so FxHam1 is then the one that starts the parent from
    // frame 2.
    for (auto [cls, flag] : {std::pair{"FxHam1", &MyVar::ham_hitted1}, std::pair{"FxHam2", &MyVar::ham_hitted2}})
        bindGroupTarget(stage, ads, {.className = cls, .item = 42, .used = flag, .group = hams, .anim = {2, 5, 6},
                                     .whenGroupDone = parentPlaysFrom(2)});
    // The parent of the two targets takes no item itself. It waits on frame 1 until the last
    // target starts it from outside, or skips ahead when it is built with the group already done.
    FramePlan box("FxHamBox");
    box.stopAt(1).at(1, [&ads](Clip& self) {
        // Needed for reopening: the targets' parentPlaysFrom(2) fires only at the moment of the
        // last strike, so a box built later has to find both flags itself and go to s1.
        takeJump(self, ads.var, {{allOf({&MyVar::ham_hitted1, &MyVar::ham_hitted2}), "s1"}});
    });
    // Starts at frame 2, the frame that whenGroupDone plays from. The two numbers have to change
    // together, and s1 must stay the resting label that the jump on frame 1 leads to.
    addAnimation(box, ads, {2, 5, "s1"});
    addRewardFrame(box, ads, "s1", {"sk", 20, &MyVar::carrot_taken});
    box.bind(stage);

    // On frame 1 the three small pictures follow the same flags as the slots of FxBoard, so a
    // half-filled board shows in the room too. lotus_hitted, which the board sets when full,
    // switches the stand to frame 3.
    bindStateDisplay(stage, ads, {.className = "FxStand",
                                  .closedLooks = {{&MyVar::lotus_hitted, 3}},
                                  .pictures = {{1, {frameWhen("b1", &MyVar::blue_hitted), frameWhen("b2", &MyVar::violet_hitted),
                                                    frameWhen("b3", &MyVar::rose_hitted)}}}});
    // Each piece ties an item to its flag and its slot: item 2 sets violet_hitted and fills b2.
    // The third placed piece, in whatever order, also sets lotus_hitted and plays from frame 2.
    // onPlace writes into the caller's vector, which must outlive the bound slots.
    bindSeveralItemsTarget(
        stage, ads,
        {.className = "FxBoard",
         .pieces = {{1, &MyVar::blue_hitted, "b1"}, {2, &MyVar::violet_hitted, "b2"}, {3, &MyVar::rose_hitted, "b3"}},
         .allSet = &MyVar::lotus_hitted,
         .whenAllSet = GoTo::playFrom(2),
         .resume = {{&MyVar::lotus_hitted, "s1"}},
         .anim = {2, 5, "s1"},
         .reward = {"sk", 4, &MyVar::crown_taken},
         .onPlace = [&placed](Clip& slot) { placed.push_back(slot.name()); }});

    // Two touches with the same counted item fill first and then second. Only ivory_hitted2 is a
    // resume flag: with just the first unit placed the clip reopens on frame 1, still waiting for
    // the other.
    bindTwoPieceTarget(stage, ads, {.className = "FxIvory", .item = 27, .first = &MyVar::ivory_hitted1,
                                   .second = &MyVar::ivory_hitted2, .resume = {{&MyVar::ivory_hitted2, "s1"}},
                                   .whenComplete = GoTo::playFrom(2), .anim = {2, 5, "s1"},
                                   .reward = {"sk", 60, &MyVar::wheel_taken1}});

    // sk1 carries a condition and stays inert until all_wood_hitted holds. pt and pt1 both give
    // item 27 and are marked as counted, so the second adds a unit instead of a second entry in
    // the strip; each keeps its own taken flag.
    bindPickups(stage, ads, {.className = "FxPieces",
                             .pickups = {{"sk", 11, &MyVar::wood_taken9},
                                         {"sk1", 2, &MyVar::violet_taken, &MyVar::all_wood_hitted},
                                         {"pt", 27, &MyVar::ivory_taken1, {}, true},
                                         {"pt1", 27, &MyVar::ivory_taken2, {}, true}}});

    // Shared by frames 3, 4 and 5 of the bed, so the mark depends on the seed flag alone and not
    // on which closed look is showing.
    const std::vector<ChildRule> seedMark = {shownWhen("c1", &MyVar::seed_hitted)};
    // The looks are listed from the last stage back to the first. Once all three flags are set
    // each entry matches, and the bed has to show 5, not 4 or 3.
    bindStateDisplay(stage, ads, {.className = "FxBed",
                                  .closedLooks = {{&MyVar::shovel_hitted1, 5}, {&MyVar::seed_hitted, 4}, {&MyVar::shovel_hitted, 3}},
                                  .pictures = {{1, {hideWhen("sk", &MyVar::wood_taken2), hideWhen("sk1", &MyVar::wood_taken6)}},
                                               {3, seedMark}, {4, seedMark}, {5, seedMark}}});
    // One timeline joins two pickups on frame 1 to three item stages. The labels and frames are
    // the links between them, so moving one means changing its neighbour.
    FramePlan bed("FxStaged");
    // whenAllTaken leads to frame 2, which is the rest frame of the first stage. Taking only one
    // of the two pickups leaves the clip on frame 1.
    addPickups(bed, ads, {.pickups = {{"sk", 8, &MyVar::wood_taken2}, {"sk1", 9, &MyVar::wood_taken6}}, .whenAllTaken = 2});
    // Each stage's next is the rest of the following one: 2 leads to s1, s1 to s3, s3 to the end
    // s5. Item 16 serves stages one and three, so it has to come back after the first; the third,
    // with no such fate given, uses it up.
    addStagedCloseUp(bed, ads,
                     {.stages = {{.rest = 2, .target = "w1", .item = 16, .fate = ItemFate::ComesBack,
                                  .done = &MyVar::shovel_hitted, .start = 3, .inputOn = 5, .next = "s1"},
                                 {.rest = "s1", .target = "w2", .item = 18, .done = &MyVar::seed_hitted, .start = "s2",
                                  .inputOn = 8, .next = "s3"},
                                 {.rest = "s3", .target = "w3", .item = 16, .done = &MyVar::shovel_hitted1, .start = "s4",
                                  .inputOn = 11, .next = "s5"}},
                      .end = "s5",
                      .reward = {"sk2", 22, &MyVar::flower_taken}});
    bed.bind(stage);

    // No item is asked for. The touch is remembered in liquid_clicked and a reopened page goes
    // straight to frame 6. Taking the reward also runs the callback that removes item 19, so 59
    // replaces it in the strip.
    bindBareTouch(stage, ads, {.className = "FxPage", .clicked = &MyVar::liquid_clicked, .then = GoTo::playFrom(2),
                               .resume = {{&MyVar::liquid_clicked, 6}}, .anim = {2, 5, 6},
                               .reward = {"sk", 59, &MyVar::liquid_taken1, {}, false, [&ads] { ads.inventory.removeItem(19); }}});
    // A cover whose opening is not kept: touched again at every visit.
    bindBareTouch(stage, ads, {.className = "FxCover", .then = GoTo::show(2), .anim = {0, 0, 2}});

    // A chain: link a starts its siblings b and c near its end, b starts the parent's "s1";
    // once the flag holds, a link is built at its end.
    const std::vector<Jump> chainDone = {{&MyVar::crown_hitted, 6}};
    // The hand-off on frame 4 comes before the end on 6, so the siblings overlap with the rest of
    // this link. When crown_hitted holds the link is built on 6 and frame 4 is never played, so
    // nothing is started again.
    bindChainLink(stage, ads, {.className = "FxLinkA", .handOff = 4, .next = siblingsPlayFrom({"b", "c"}, 2), .end = 6,
                               .resume = chainDone});
    // Hands over to its parent, not to siblings: at frame 5 the parent is played from s1.
    bindChainLink(stage, ads, {.className = "FxLinkB", .handOff = 5, .next = parentPlaysFrom("s1"), .end = 6,
                               .resume = chainDone});
    FramePlan chain("FxChain");
    // Two stops and no jump on crown_hitted: the parent waits on 1, and after a link starts it at
    // s1 it runs on to 5. Built again later, it stays on 1 even though its links are at their end.
    chain.stopAt(1).stopAt(5);
    chain.bind(stage);
}

// Adds the fixture room and every form above to the shared close-up fixture. GoogleTest makes a
// new object per test, so placed starts out empty each time.
struct ItemUse : CloseUpFixture {
    ItemUse() : CloseUpFixture("item_use") {}
    std::vector<std::string> placed;  // slots filled on the board, in order

    // The bindings come before the room is put up, so that the hotspots and close-ups built from
    // then on find their rows. A form bound after putRoom would come too late for the clips
    // already standing in the room.
    void SetUp() override {
        PlayFixture::SetUp();
        bindRoom(stage, ads->play(), kRoom);
        bindForms(stage, ads->play(), placed);
        startInRoomOne();
        putRoom("FxRoom");
    }
};

// ---- the plain target --------------------------------------------------------------------

TEST_F(ItemUse, PlainTargetTakesItsItemPlaysWithInputOffOffersTheRewardAndReopensFromTheFlags) {
    // Later assertions list the strip newest first, which is why giving 17 and then 18 reads as
    // "18 17".
    give({17, 18});
    run("tap /holder/dor/m1\nwait 20\nexpect /holder/dor/m1/cu frame 1\nexpect /holder/dor/m1/cu/w1 hand yes");

    // No item, then a wrong item: nothing happens and the wrong item stays selected.
    run("tap /holder/dor/m1/cu/w1\nselect 18\ntap /holder/dor/m1/cu/w1\nwait 200\n"
        "expect /holder/dor/m1/cu frame 1\nexpect var jar_hitted false\nexpect inventory 18 17\n"
        "expect /pannals/content/md18 frame 2");

    // The screen point is worked out now, while the strip is at rest, so that the tap during the
    // animation is a plain tap on coordinates and its fate is left to the input state.
    const Point md18 = pointOn("/pannals/content/md18");
    // The flag and the loss of item 17 are checked right after the tap, before any time runs: they
    // belong to the touch and do not wait for the animation to end.
    run("select 17\ntap /holder/dor/m1/cu/w1\nexpect var jar_hitted true\nexpect inventory 18");
    Clip& cu = *stage.find("/holder/dor/m1/cu");
    EXPECT_TRUE(cu.isPlaying());
    EXPECT_FALSE(inputOn());
    tapAt(md18);  // ignored while the animation plays
    EXPECT_FALSE(ads->play().inventory.isSelected(18));
    // Leaves time for the 13 frame steps from 2 to 15. Input has to be on again by then, or the
    // reward could not be tapped.
    stage.runFor(600);
    EXPECT_EQ(cu.currentFrame(), 15);
    EXPECT_FALSE(cu.isPlaying());
    EXPECT_TRUE(inputOn());
    run("expect /holder/dor/m1/cu/sk hand yes");

    // Closed and opened again: the last frame at once, the reward still offered.
    run("tap /holder/Down_btn\nexpect /holder/dor/m1 frame 3\nexpect /holder/dor/m1/sk visible yes\n"
        "tap /holder/dor/m1\nwait 20\nexpect /holder/dor/m1/cu frame 15\nexpect /holder/dor/m1/cu/sk hand yes\n"
        "tap /holder/dor/m1/cu/sk\nexpect var water_taken true\nexpect /holder/dor/m1/cu/sk visible no\n"
        "wait 500\nexpect inventory 41 18");
    // Taken: the reward stays hidden in the close-up and in the room's picture.
    run("tap /holder/Down_btn\nexpect /holder/dor/m1 frame 3\nexpect /holder/dor/m1/sk visible no\n"
        "tap /holder/dor/m1\nwait 20\nexpect /holder/dor/m1/cu frame 15\nexpect /holder/dor/m1/cu/sk visible no\n"
        "expect /holder/dor/m1/cu/sk hand no");
}

// ---- hotspot clips as state displays -----------------------------------------------------

TEST_F(ItemUse, HotspotShowsTheFurthestClosedLookAndThePicturesTheFlagsCallFor) {
    // One row per state of the bed: the flags to set, the frame expected, and which small pictures
    // are visible there.
    struct Case {
        std::vector<Flag> set;
        int frame;
        bool sk, sk1, mark;  // visible (sk, sk1 on frame 1; the mark on frames 3 to 5)
    };
    // The flags add up as in play. With shovel_hitted and seed_hitted set, for example, the bed
    // rests on 4 and shows the mark; with shovel_hitted alone it rests on 3 without it.
    const Case cases[] = {
        {{}, 1, true, true, false},
        {{&MyVar::wood_taken2}, 1, false, true, false},
        {{&MyVar::wood_taken2, &MyVar::wood_taken6}, 1, false, false, false},
        {{&MyVar::shovel_hitted}, 3, false, false, false},
        {{&MyVar::shovel_hitted, &MyVar::seed_hitted}, 4, false, false, true},
        {{&MyVar::shovel_hitted, &MyVar::seed_hitted, &MyVar::shovel_hitted1}, 5, false, false, true},
    };
    for (const Case& c : cases) {
        // Flags are cleared first so that no case inherits those of the one before.
        ads->var.reset_fun();
        for (Flag f : c.set) ads->var.*f = true;
        // The old hotspot goes first because the new one takes its name. A rebuild is needed since
        // the look is checked here on a freshly built clip.
        room().removeChild(room().child("m3"));
        Clip& bed = stage.buildInto(room(), 2, "FxBed", "m3");
        // Time runs before the check, so a clip that failed to stop on its look would have moved
        // on by now.
        stage.runFor(100);
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(bed.currentFrame(), c.frame);
        EXPECT_FALSE(bed.isPlaying());
        // The children are asked for only on frames expected to hold them, because the result of
        // child() is dereferenced without a null check.
        if (c.frame == 1) {
            EXPECT_EQ(bed.child("sk")->visible(), c.sk);
            EXPECT_EQ(bed.child("sk1")->visible(), c.sk1);
        } else {
            EXPECT_EQ(bed.child("c1")->visible(), c.mark);
        }
    }
}

// The flag has to outlast the visit: closing returns the hotspot to frame 1, but luke_seen stays
// true.
TEST_F(ItemUse, ClueHotspotSetsItsSeenFlagWhenOpened) {
    run("expect var luke_seen false\ntap /holder/dor/m4\nwait 20\nexpect /holder/dor/m4 frame 2\nexpect var luke_seen true\n"
        "tap /holder/Down_btn\nexpect /holder/dor/m4 frame 1\nexpect var luke_seen true");
}

// ---- the item that comes back ------------------------------------------------------------

TEST_F(ItemUse, FalseKeyholePlaysAndGivesTheKeyBackEveryTime) {
    give({6});
    put("FxKeyhole");
    // Joins the values of all MyVar fields into one string, so a change to any of them shows up,
    // not just to the flags this test could think of by name.
    auto flags = [&] {
        std::string all;
        for (const auto& f : MyVar::fields()) all += f.get(ads->var) + " ";
        return all;
    };
    const std::string before = flags();
    // The second round proves that the first left nothing behind: the key can be selected again
    // and the target still answers.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        run("select 6\ntap /holder/dor/cu/w1");
        Clip& cu = *stage.find("/holder/dor/cu");
        EXPECT_TRUE(cu.isPlaying());
        // The key is hidden while the clip plays; it is expected back in the strip, visible and
        // unselected on frame 1, once the clip is done.
        EXPECT_FALSE(ads->play().inventory.itemClip(6)->visible());
        EXPECT_FALSE(inputOn());
        stage.runFor(600);
        EXPECT_EQ(cu.currentFrame(), 1) << "back to the start";
        EXPECT_TRUE(inputOn());
        run("expect inventory 6\nexpect /pannals/content/md6 visible yes\nexpect /pannals/content/md6 frame 1\n"
            "expect /holder/dor/cu/w1 hand yes");
    }
    EXPECT_EQ(flags(), before) << "the keyhole sets no flag";
}

// ---- one item on several targets ---------------------------------------------------------

TEST_F(ItemUse, GroupTargetsKeepTheItemUntilTheLastOneWhichConsumesItAndOpensTheParent) {
    give({42});
    put("FxHamBox");
    // Starts with t2 on purpose, so the test does not lean on the targets being struck in the
    // order they were bound.
    run("select 42\ntap /holder/dor/cu/t2/w1\nexpect var ham_hitted2 true");
    EXPECT_FALSE(ads->play().inventory.itemClip(42)->visible()) << "hidden while the target plays";
    EXPECT_FALSE(inputOn());
    stage.runFor(400);
    // One of two flags is set, so the parent has not moved and item 42 is back, unselected. It
    // must be selected again for the other target.
    run("expect /holder/dor/cu/t2 frame 6\nexpect /holder/dor/cu frame 1\nexpect inventory 42\n"
        "expect /pannals/content/md42 visible yes\nexpect /pannals/content/md42 frame 1");

    // Reopened between the strikes: the struck target shows its struck look, the other waits.
    put("FxHamBox");
    // The last strike empties the strip at once: "expect inventory" with no numbers means that
    // nothing is left.
    run("expect /holder/dor/cu frame 1\nexpect /holder/dor/cu/t2 frame 6\nexpect /holder/dor/cu/t1 frame 1\n"
        "expect /holder/dor/cu/t1/w1 hand yes\n"
        "select 42\ntap /holder/dor/cu/t1/w1\nexpect var ham_hitted1 true\nexpect inventory");
    // Has to cover two animations in a row, the target's own and then the parent's from frame 2 to
    // s1.
    stage.runFor(500);
    run("expect /holder/dor/cu label s1\nexpect /holder/dor/cu/sk hand yes");
    EXPECT_TRUE(inputOn());
    put("FxHamBox");
    run("expect /holder/dor/cu label s1");
}

// ---- several items on one target ---------------------------------------------------------

TEST_F(ItemUse, BoardTakesEachItemOfItsSetIntoItsSlotAndMovesOnWhenAllAreSet) {
    // Item 5 belongs to no slot. It is refused on the board, stays selected and is still in the
    // strip when the set is complete.
    give({1, 2, 3, 5});
    run("tap /holder/dor/m2\nwait 20\n"
        "select 5\ntap /holder/dor/m2/cu/w1\nexpect inventory 5 3 2 1\nexpect /pannals/content/md5 frame 2\n"
        "select 2\ntap /holder/dor/m2/cu/w1\nexpect var violet_hitted true\nexpect inventory 5 3 1\n"
        "expect /holder/dor/m2/cu/b2 frame 2\nexpect /holder/dor/m2/cu/b1 frame 1\nexpect /holder/dor/m2/cu frame 1");
    EXPECT_EQ(placed, std::vector<std::string>{"b2"});

    // The room's picture shows the placed piece; reopening restores the slot and the target.
    run("tap /holder/Down_btn\nexpect /holder/dor/m2 frame 1\nexpect /holder/dor/m2/b2 frame 2\n"
        "expect /holder/dor/m2/b1 frame 1\n"
        "tap /holder/dor/m2\nwait 20\nexpect /holder/dor/m2/cu/b2 frame 2\nexpect /holder/dor/m2/cu/w1 hand yes\n"
        "select 3\ntap /holder/dor/m2/cu/w1\nselect 1\ntap /holder/dor/m2/cu/w1\n"
        "expect var lotus_hitted true\nexpect inventory 5");
    // The order of placing, not of the slots: items 2, 3 and 1 were used, giving b2, b3, b1. The
    // list also carries over from the first visit, so closing the board does not report a slot
    // twice.
    EXPECT_EQ(placed, (std::vector<std::string>{"b2", "b3", "b1"}));
    // One frame is run before input is checked, so the board has begun to play after its last
    // piece.
    stage.runFor(Stage::kFrameMs);
    EXPECT_FALSE(inputOn());
    stage.runFor(300);
    // Closed and opened once more, the full board has to resume at s1 from lotus_hitted, with the
    // stand on its frame 3.
    run("expect /holder/dor/m2/cu label s1\nexpect /holder/dor/m2/cu/sk hand yes\n"
        "tap /holder/Down_btn\nexpect /holder/dor/m2 frame 3\n"
        "tap /holder/dor/m2\nwait 20\nexpect /holder/dor/m2/cu label s1");
}

// ---- two units of a counted item ---------------------------------------------------------

TEST_F(ItemUse, CountedPickupsAddUpAndTheTwoUnitTargetTakesOneUnitPerTouch) {
    // Both units share one entry, 27. IconCount and the text on the strip icon have to move
    // together, here from 1 to 2.
    put("FxPieces");
    run("tap /holder/dor/cu/pt\nwait 500\nexpect inventory 27\nexpect var IconCount 1\n"
        "expect /pannals/content/md27/gtxt text \"1\"\n"
        "tap /holder/dor/cu/pt1\nwait 500\nexpect inventory 27\nexpect var IconCount 2\n"
        "expect /pannals/content/md27/gtxt text \"2\"");

    put("FxIvory");
    // The first tap is made with nothing selected and must change nothing. The second spends one
    // unit: the count drops from 2 to 1, the item stays but loses its selection, and bb steps to
    // frame 2.
    run("tap /holder/dor/cu/w1\nexpect var ivory_hitted1 false\n"
        "select 27\ntap /holder/dor/cu/w1\nexpect var ivory_hitted1 true\nexpect var IconCount 1\n"
        "expect /pannals/content/md27/gtxt text \"1\"\nexpect inventory 27\nexpect /pannals/content/md27 frame 1\n"
        "expect /holder/dor/cu/bb frame 2\nexpect /holder/dor/cu frame 1");
    put("FxIvory");
    // The last unit takes the count to 0, which also removes the item from the strip. bb steps to
    // 3 and the clip may play on.
    run("expect /holder/dor/cu/bb frame 2\nexpect /holder/dor/cu/w1 hand yes\n"
        "select 27\ntap /holder/dor/cu/w1\nexpect var ivory_hitted2 true\nexpect var IconCount 0\nexpect inventory\n"
        "expect /holder/dor/cu/bb frame 3");
    stage.runFor(Stage::kFrameMs);
    EXPECT_FALSE(inputOn());
    stage.runFor(300);
    run("expect /holder/dor/cu label s1\nexpect /holder/dor/cu/sk hand yes");
    put("FxIvory");
    run("expect /holder/dor/cu label s1");
}

// Spends the first unit before the second is found, so the count goes 1, 0, 1. The strip entry has
// to vanish at 0 and be made anew, while ivory_hitted1 keeps the progress on the target.
TEST_F(ItemUse, OneUnitLeavesTheStripAndTheSecondBringsItBackWithCountOne) {
    put("FxPieces");
    run("tap /holder/dor/cu/pt\nwait 500");
    put("FxIvory");
    run("select 27\ntap /holder/dor/cu/w1\nexpect var IconCount 0\nexpect inventory\nexpect /holder/dor/cu/bb frame 2");
    put("FxPieces");
    // pt stays hidden because its taken flag is set, although its unit has been spent. Only pt1
    // can add to the count now.
    run("expect /holder/dor/cu/pt visible no\ntap /holder/dor/cu/pt1\nwait 500\nexpect inventory 27\n"
        "expect var IconCount 1\nexpect /pannals/content/md27/gtxt text \"1\"");
    put("FxIvory");
    run("select 27\ntap /holder/dor/cu/w1\nexpect var ivory_hitted2 true\nexpect inventory");
}

// ---- pickups on their own ----------------------------------------------------------------

TEST_F(ItemUse, PickupsTakeOnceAndOneWithAConditionStaysInertUntilItHolds) {
    put("FxPieces");
    // sk1 is visible but shows no hand, and a tap on it changes neither flag nor strip. An unmet
    // condition blocks the pickup without hiding it.
    run("expect /holder/dor/cu/sk hand yes\nexpect /holder/dor/cu/sk1 hand no\nexpect /holder/dor/cu/sk1 visible yes\n"
        "tap /holder/dor/cu/sk1\nwait 500\nexpect var violet_taken false\nexpect inventory\n"
        "tap /holder/dor/cu/sk\nexpect var wood_taken9 true\nexpect /holder/dor/cu/sk visible no\nwait 500\n"
        "expect inventory 11");
    // The flag is set directly and the clip built again, so sk1 is armed from the state it finds
    // when it is built.
    ads->var.all_wood_hitted = true;
    put("FxPieces");
    run("expect /holder/dor/cu/sk visible no\nexpect /holder/dor/cu/sk hand no\nexpect /holder/dor/cu/sk1 hand yes\n"
        "tap /holder/dor/cu/sk1\nwait 500\nexpect var violet_taken true\nexpect inventory 2 11");
}

// ---- stages on one timeline --------------------------------------------------------------

TEST_F(ItemUse, StagedCloseUpResumesAtTheFirstUnfinishedStage) {
    give({16, 18});
    // Covers the way from the pickups into the first stage: after sk the clip is still on frame 1,
    // after sk1 it is on 2 with w1 waiting for item 16.
    run("tap /holder/dor/m3\nwait 20\nexpect /holder/dor/m3/cu frame 1\n"
        "tap /holder/dor/m3/cu/sk\nexpect /holder/dor/m3/cu frame 1\nwait 500\n"
        "tap /holder/dor/m3/cu/sk1\nexpect /holder/dor/m3/cu frame 2\nwait 500\nexpect inventory 9 8 18 16\n"
        // The seed on the digging stage does nothing.
        "select 18\ntap /holder/dor/m3/cu/w1\nexpect var shovel_hitted false\nexpect /pannals/content/md18 frame 2\n"
        "select 16\ntap /holder/dor/m3/cu/w1\nexpect var shovel_hitted true");
    EXPECT_FALSE(ads->play().inventory.itemClip(16)->visible());
    EXPECT_FALSE(inputOn());
    stage.runFor(400);
    // The shovel is back in the strip, unselected; the shovel on the sowing stage does nothing.
    run("expect /holder/dor/m3/cu label s1\nexpect inventory 9 8 18 16\nexpect /pannals/content/md16 visible yes\n"
        "expect /pannals/content/md16 frame 1\n"
        "select 16\ntap /holder/dor/m3/cu/w2\nexpect var seed_hitted false\n"
        "select 18\ntap /holder/dor/m3/cu/w2\nexpect var seed_hitted true\nwait 400\n"
        "expect /holder/dor/m3/cu label s3\nexpect inventory 9 8 16");

    // Reopened after the second stage: its stopping frame with the third target armed.
    run("tap /holder/Down_btn\nexpect /holder/dor/m3 frame 4\nexpect /holder/dor/m3/c1 visible yes\n"
        "tap /holder/dor/m3\nwait 20\nexpect /holder/dor/m3/cu label s3\nexpect /holder/dor/m3/cu/w3 hand yes");
    Clip* w3 = stage.find("/holder/dor/m3/cu/w3");
    ASSERT_NE(w3, nullptr);
    // The target is checked by listener name too, so the reopened clip must have w3 armed and not
    // just drawn with a hand.
    EXPECT_TRUE(w3->hasListener(TouchEvent::Click, "w3_fun1"));
    // The same item 16 that came back from the first stage is used up here, leaving 9 and 8 before
    // the reward adds 22.
    run("select 16\ntap /holder/dor/m3/cu/w3\nexpect var shovel_hitted1 true\nexpect inventory 9 8\nwait 400\n"
        "expect /holder/dor/m3/cu label s5\ntap /holder/dor/m3/cu/sk2\nwait 500\nexpect var flower_taken true\n"
        "expect inventory 22 9 8");
}

TEST_F(ItemUse, StaleLabelOnAStagedCloseUpEndsOnTheFirstUnfinishedStage) {
    // Frame 1 tests the last stage first; each resting frame forwards a stage already done.
    struct Case {
        std::vector<Flag> set;
        const char* label;
    };
    const Case cases[] = {
        {{&MyVar::shovel_hitted}, "s1"},
        {{&MyVar::shovel_hitted, &MyVar::seed_hitted}, "s3"},
        {{&MyVar::shovel_hitted, &MyVar::seed_hitted, &MyVar::shovel_hitted1}, "s5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ads->var.reset_fun();
        for (Flag f : c.set) ads->var.*f = true;
        EXPECT_EQ(put("FxStaged").currentLabel(), c.label) << "opened";
        Clip& cu = *room().child("cu");
        cu.showFrame("s1");  // a stale label
        // The forwarding runs in steps: with all three flags set, s1 passes on to s3 and s3 to s5.
        // With shovel_hitted alone the clip stays on s1, since that stage is not done.
        EXPECT_EQ(cu.currentLabel(), c.label) << "forwarded";
    }
}

// ---- the bare touch ----------------------------------------------------------------------

TEST_F(ItemUse, BareTouchNeedsNoItemKeepsItsFlagAndACoverWithoutOneIsTouchedAgain) {
    // Item 19 is not needed for the touch. It is given so that the reward's callback has something
    // to remove, which leaves 59 alone in the strip.
    give({19});
    put("FxPage");
    run("tap /holder/dor/cu/w1\nexpect var liquid_clicked true");
    EXPECT_FALSE(inputOn());
    stage.runFor(300);
    run("expect /holder/dor/cu frame 6\nexpect /holder/dor/cu/w1 hand no\ntap /holder/dor/cu/sk\nwait 500\nexpect var liquid_taken1 true\nexpect inventory 59");
    put("FxPage");
    run("expect /holder/dor/cu frame 6\nexpect /holder/dor/cu/sk visible no");

    put("FxCover");
    run("tap /holder/dor/cu/w1\nexpect /holder/dor/cu frame 2");
    // FxCover has no clicked flag, so the rebuilt clip is back on frame 1 and must answer a second
    // touch just like the first.
    put("FxCover");
    run("expect /holder/dor/cu frame 1\nexpect /holder/dor/cu/w1 hand yes\ntap /holder/dor/cu/w1\n"
        "expect /holder/dor/cu frame 2");
}

// ---- chain links -------------------------------------------------------------------------

TEST_F(ItemUse, ChainLinksRestUntilStartedHandOnNearTheirEndAndAreBuiltAtTheirEndOnceDone) {
    Clip& chain = put("FxChain");
    Clip& a = *chain.child("a");
    Clip& b = *chain.child("b");
    Clip& c = *chain.child("c");
    // Nothing has started a link yet, so after this time all of them must still be on their first
    // frame.
    stage.runFor(200);
    EXPECT_EQ(a.currentFrame(), 1);
    EXPECT_EQ(b.currentFrame(), 1);
    EXPECT_EQ(chain.currentFrame(), 1);

    a.playFrom(2);
    // Steps one frame at a time to catch the clip exactly on 4, where the hand-off happens. The
    // limit of 10 keeps a link that never gets there from hanging the test; the assertion below
    // then reports it.
    for (int i = 0; i < 10 && a.currentFrame() < 4; ++i) stage.runFor(Stage::kFrameMs);
    ASSERT_EQ(a.currentFrame(), 4);
    // a on its hand-off frame: both siblings have just started, the parent not yet.
    EXPECT_TRUE(b.isPlaying());
    EXPECT_TRUE(c.isPlaying());
    EXPECT_EQ(b.currentFrame(), 2);
    EXPECT_EQ(chain.currentFrame(), 1);
    stage.runFor(400);
    EXPECT_EQ(a.currentFrame(), 6);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(b.currentFrame(), 6);
    EXPECT_FALSE(b.isPlaying());
    // b (and c) started the parent's "s1", which played on to its resting frame.
    EXPECT_EQ(chain.currentFrame(), 5);
    EXPECT_FALSE(chain.isPlaying());

    ads->var.crown_hitted = true;
    // No time runs before the links are checked: with crown_hitted set they must stand on 6 as
    // soon as they are built.
    Clip& again = put("FxChain");
    EXPECT_EQ(again.child("a")->currentFrame(), 6);
    EXPECT_EQ(again.child("b")->currentFrame(), 6);
    stage.runFor(200);
    EXPECT_EQ(again.currentFrame(), 1);  // nothing started the parent again
}

// ---- binding checks the rows against the content -----------------------------------------

TEST_F(ItemUse, RowNamingAMissingChildLabelOrFrameStopsTheBinding) {
    // A broken row and the word its error has to contain, so that the message points to the wrong
    // entry.
    struct Case {
        PlainTargetRow row;
        const char* says;
    };
    // Each row breaks one thing: the target child, the resting label, the resting frame number, or
    // the reward child. The rest matches the row bound in bindForms.
    const Case cases[] = {
        {{.className = "FxPlain", .target = "w9", .item = 17, .used = &MyVar::jar_hitted, .anim = {2, 14, 15}}, "w9"},
        {{.className = "FxPlain", .item = 17, .used = &MyVar::jar_hitted, .anim = {2, 14, "s9"}}, "s9"},
        {{.className = "FxPlain", .item = 17, .used = &MyVar::jar_hitted, .anim = {2, 14, 16}}, "16"},
        {{.className = "FxPlain", .item = 17, .used = &MyVar::jar_hitted, .anim = {2, 14, 15},
          .reward = {"sk3", 41, &MyVar::water_taken}}, "sk3"},
    };
    for (const Case& c : cases) {
        try {
            bindPlainTarget(stage, ads->play(), c.row);
            // Reached only when the binding did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error for " << c.says;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            // The class name has to be in the message as well, since names such as sk recur in
            // many rows and would not tell which one is meant.
            EXPECT_NE(std::string(e.what()).find("FxPlain"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qv::test
