// The hint book against the real content: every hint button opens exactly its page, a page
// reveals its three steps one at a time, every page has its words and they fit their boxes,
// and each room page names what its place really takes and gives.
#include "hints/hint_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "game/rooms.h"
#include "hints/hint_pages.h"
#include "play/item_use/bound_values.h"
#include "platform/common/sdl_graphics.h"
#include "play/item_catalogue.h"
#include "../play/play_fixture.h"

namespace qv::test {
namespace {

TEST(HintPageOf, NamesTheirPagesByTheNamingRule) {
    struct Case { const char* cls; int page; };
    const Case cases[] = {
        {"dgdgfd_173", 2},       {"dfgdfg_180", 3},        {"dfgdfgcopy_153", 4},  {"dfgdfgcopy2_115", 5},
        {"dfgdfgcopy24_512", 27}, {"dfgdfgcopy45_673", 48}, {"dfgdfgcopy1_100", 0}, {"dfgdfgcopy49_590", 52},
        {"dfgdfgcopy50_1", 53},   {"dfgdfgcopy51_1", 0},
        {"dfgdfgcopy7", 0},       {"dfgdfgcopyx_1", 0},     {"dgdgfd_174", 0},      {"fdsfsdfcopy_251", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(hintPageOf(c.cls), c.page) << c.cls;
}

struct HintBookTest : PlayFixture {
    void SetUp() override {
        PlayFixture::SetUp();
        bindRooms(stage, ads->play());
        bindHints(stage, ads->play());
        startInRoomOne();
    }
    Clip& book() { return *ads->rootChild("hint"); }
    // A hint button of class `cls` laid on the root beside the book, where a finger reaches it.
    void layButton(const std::string& cls, const std::string& name, double y) {
        Clip& b = stage.buildInto(ads->root(), static_cast<int>(ads->root().children().size()), cls, name);
        b.setPosition(730, y);
        stage.runFor(40);
    }
};

TEST_F(HintBookTest, EveryHintButtonInTheContentOpensExactlyItsPage) {
    int buttons = 0;
    // Walks the whole content library instead of a fixed list, so a hint button class added later
    // is tested without touching this code.
    for (const auto& [name, def] : content.classes()) {
        const int page = hintPageOf(name);
        if (page == 0) continue;
        ++buttons;
        layButton(name, "hb", 100);
        // The book's frame number is the page number itself, so no table is needed to check it.
        run("tap /hb/HintMc\nexpect /hint frame " + std::to_string(page));
        // The next round lays its button under the same name and at the same spot, so this one has
        // to go first.
        ads->root().removeChild(ads->rootChild("hb"));
        run("tap /hint/CloseMc\nexpect /hint frame 1");
    }
    // Without a lower bound the test would pass with nothing checked if hintPageOf answered 0 for
    // every class.
    EXPECT_GE(buttons, 8);  // at least room one's
}

TEST_F(HintBookTest, ASecondButtonSwitchesPagesAndClosingReturnsToFrameOne) {
    // The two buttons differ in height so that each can be tapped on its own. Their pages are 2 +
    // 3 = 5 and 6 + 3 = 9.
    layButton("dfgdfgcopy2_115", "a", 60);
    layButton("dfgdfgcopy6_194", "b", 150);
    // The second tap comes while page 5 is still open: the book must turn straight to page 9 with
    // no close in between.
    run("tap /a/HintMc\nexpect /hint frame 5\n"
        "tap /b/HintMc\nexpect /hint frame 9\n"
        "tap /hint/CloseMc\nexpect /hint frame 1");
}

TEST_F(HintBookTest, StepsAreRevealedOneAtATimeAndReopeningShowsOnlyTheNudge) {
    layButton("dfgdfgcopy2_115", "a", 60);
    // Used both after the first opening and after the reopening. It ends in a line break because
    // more script lines are joined on behind it.
    const std::string shownOnly1 = "expect /hint/step1 visible yes\nexpect /hint/step2 visible no\nexpect /hint/step3 visible no\n";
    // One control does both reveals, and its label tells what the next tap brings: step 2 first,
    // then step 3, after which it disappears. Closing must forget the reveals, so the same page
    // opens again with step 1 alone.
    run("tap /a/HintMc\n" + shownOnly1 + "expect /hint/more/label text \"Show a hint\"\n"
        "tap /hint/more\nexpect /hint/step2 visible yes\nexpect /hint/step3 visible no\n"
        "expect /hint/more/label text \"Show the answer\"\n"
        "tap /hint/more\nexpect /hint/step3 visible yes\nexpect /hint/more visible no\n"
        "tap /hint/CloseMc\ntap /a/HintMc\n" + shownOnly1);
}

// While a page is open it takes every touch on it: nothing underneath (an arrow beside the
// page, the clock, a hotspot) answers a touch that lands on the book.
TEST_F(HintBookTest, AnOpenPageTakesEveryTouchThatLandsOnIt) {
    ads->var.all_wood_hitted = true;
    ads->setArrows();
    run("tap /Right_btn\nexpect screen f1\nexpect /Left_btn visible yes");
    layButton("dfgdfgcopy2_115", "a", 60);
    run("tap /a/HintMc\nexpect /hint frame 5");
    Clip& page = *book().children().front();
    const Rect area = page.stageBounds();
    int points = 0;
    for (double x = area.x; x < area.right(); x += 4)
        for (double y = area.y; y < area.bottom(); y += 4) {
            Clip* hit = stage.hitTest({x, y});
            bool onBook = false;
            for (Clip* c = hit; c; c = c->parent()) onBook = onBook || c == &book();
            EXPECT_TRUE(onBook) << "(" << x << ", " << y << ") reaches " << (hit ? hit->name() : "nothing");
            ++points;
        }
    EXPECT_GT(points, 10000);
    // A touch there changes nothing beneath.
    run("tap /hint\nexpect screen f1\nexpect /hint frame 5");
}

// A page never stands over a place it does not describe: a change of room, close-up or screen
// closes the book; what leaves the view as it is (another page, a selection, the wait) does not.
TEST_F(HintBookTest, AChangeOfViewClosesTheBookAndNothingElseDoes) {
    ads->var.all_wood_hitted = true;
    run("set screen f1\nset screen main\nwait 100");  // room one rebuilt with the board done
    give({2, 45});
    layButton("dfgdfgcopy2_115", "a", 60);
    layButton("dfgdfgcopy6_194", "b", 150);
    struct Case { const char* name; const char* before; const char* change; int page; };
    const Case cases[] = {
        {"another page, the next step, a selection, time", "", "tap /b/HintMc\ntap /hint/more\nselect 2\nwait 3000", 9},
        {"a close-up closed", "tap /holder/dor/m1\nwait 100\n", "tap /holder/Down_btn", 1},
        {"an examined item's panel opened", "", "select 45", 1},
        {"another room", "", "tap /Right_btn", 1},
        {"another screen", "", "set screen f2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(std::string(c.before) + "tap /a/HintMc\nexpect /hint frame 5\n" + c.change + "\nwait 100\nexpect /hint frame " +
            std::to_string(c.page));
        run("set screen main\nwait 100\nset TopCount 0\n");
        if (Clip* panel = ads->rootChild("panel"); panel && panel->currentFrame() > 1) ads->btncloserfuns();
        if (book().currentFrame() > 1) run("tap /hint/CloseMc");
    }
}

// Every field of the record as text, in the list's order.
std::vector<std::string> recordText(const MyVar& v) {
    std::vector<std::string> out;
    // Goes by the record's own field list, so a field added there is compared too. The name in
    // front of the value lets a failed comparison show which field moved.
    for (const MyVar::FieldInfo& f : MyVar::fields()) out.push_back(std::string(f.name) + "=" + f.get(v));
    return out;
}

TEST_F(HintBookTest, TheBookChangesNoProgress) {
    // Taken before the button is laid, so building it and the frames it runs are covered as well
    // as the taps.
    const std::vector<std::string> before = recordText(ads->var);
    layButton("dfgdfgcopy2_115", "a", 60);
    // Goes through all the book can do on one page: open, reveal both further steps, close.
    run("tap /a/HintMc\ntap /hint/more\ntap /hint/more\ntap /hint/CloseMc");
    EXPECT_EQ(recordText(ads->var), before);
}

TEST_F(HintBookTest, EveryPageFromTwoToFiftyThreeHasATitleAndThreeSteps) {
    std::set<int> buttons;
    for (const auto& [name, def] : content.classes())
        if (const int page = hintPageOf(name)) buttons.insert(page);
    for (int page = 2; page <= kHintBookPages; ++page) {
        // Pages 2 to 48 each have their button class, and 52 the loft's; 49, 50, 51 and 53 are
        // general help.
        EXPECT_EQ(buttons.count(page), page <= 48 || page == 52 ? 1u : 0u) << page;
        const HintPage* p = hintPage(page);
        ASSERT_NE(p, nullptr) << page;
        EXPECT_FALSE(p->title.empty()) << page;
        for (const std::string& s : p->steps) {
            EXPECT_FALSE(s.empty()) << page;
            EXPECT_NO_THROW(hintText(s, ads->play().bound)) << page;
        }
    }
}

TEST(HintPages, UnknownOrMalformedItemReferencesAreRefused) {
    const item_use::BoundValues none;
    EXPECT_EQ(hintText("Use the {item:5}.", none), "Use the hook.");
    for (const char* bad : {"{item:0}", "{item:62}", "{item:x}", "{item:}", "{thing:3}", "{dials:NoSuchLock}"})
        EXPECT_THROW(hintText(bad, none), std::invalid_argument) << bad;
}

// A place and every class it holds, at any depth (a key box holds its keyhole).
std::set<std::string> classesWithin(const ContentLibrary& lib, const std::string& place) {
    std::set<std::string> seen{place};
    std::vector<std::string> todo{place};
    while (!todo.empty()) {
        // Copied, not referenced: pop_back destroys the element, and the name is still needed for
        // the lookup.
        const std::string cls = todo.back();
        todo.pop_back();
        // A class is queued only when it is first seen, so one used in several places is visited
        // once and the loop is sure to end. Children without a class name have nothing to look up.
        for (const ChildDef& c : lib.get(cls).children)
            if (!c.className.empty() && seen.insert(c.className).second) todo.push_back(c.className);
    }
    return seen;
}

// The items a place takes (its uses) and gives (its pickups), by the catalogue.
std::set<std::string> namesAt(const std::set<std::string>& place, bool uses) {
    std::set<std::string> names;
    for (const ItemInfo& i : allItems()) {
        // One matching place is enough: an item used in three rooms counts for each of them.
        const bool here = uses ? std::any_of(i.usedIn.begin(), i.usedIn.end(), [&](const ItemUse& u) { return place.count(u.className) != 0; })
                               : std::any_of(i.givenBy.begin(), i.givenBy.end(), [&](const ItemPlace& g) { return place.count(g.className) != 0; });
        // Collects names, not ids, so items that share a name count as one, just as they read in
        // the hint text.
        if (here) names.insert(i.name);
    }
    return names;
}

TEST_F(HintBookTest, EachRoomPageNamesWhatItsPlaceTakesAndGivesItsLocksCombination) {
    const ContentLibrary& lib = content;
    for (const HintPage& p : hintPages()) {
        if (p.place.empty()) continue;
        // The page's button stands in its place.
        const ClassDef& place = lib.get(p.place);
        EXPECT_TRUE(std::any_of(place.children.begin(), place.children.end(),
                                [&](const ChildDef& c) { return hintPageOf(c.className) == p.page; }))
            << "page " << p.page << ": no button in " << p.place;
        std::set<std::string> named;
        for (const std::string& s : p.steps)
            for (int id : hintItems(s, ads->play().bound)) named.insert(item(id).name);
        const std::string subject = p.subject.empty() ? p.place : p.subject;
        const std::set<std::string> within = classesWithin(lib, subject);
        const std::set<std::string> taken = namesAt(within, true), given = namesAt(within, false);
        for (const std::string& n : taken) EXPECT_TRUE(named.count(n)) << "page " << p.page << " does not name the " << n;
        for (const std::string& n : named)
            EXPECT_TRUE(taken.count(n) || given.count(n) || n == "hook" || n == "flower")
                << "page " << p.page << " names the " << n << ", which its place neither takes nor gives";
        // A dial lock's page gives that lock's combination (a clue's page may give the lock
        // its clue is for).
        std::set<std::string> locks;
        for (const std::string& s : p.steps)
            for (const std::string& l : hintDialLocks(s)) locks.insert(l);
        if (ads->play().bound.find(item_use::kDialCombination, subject)) {
            EXPECT_TRUE(locks.count(subject)) << "page " << p.page;
        }
    }
}

// The clips that follow the hotspot protocol: the four rooms and the loft's view.
const std::set<std::string> kRoomClips = {"Symbol9_89", "Symbol11_429", "Symbol54_563", "Symbol101_723", "Symbol387_580"};

bool isHotspotOf(const std::string& cls, const ChildDef& c) {
    return kRoomClips.count(cls) && !c.className.empty() && std::regex_match(c.name, std::regex("m[0-9]+"));
}

// A view's own classes: itself and what it holds, short of the close-ups behind its hotspots.
std::set<std::string> ownClasses(const ContentLibrary& lib, const std::string& view) {
    std::set<std::string> seen{view};
    std::vector<std::string> todo{view};
    while (!todo.empty()) {
        const std::string cls = todo.back();
        todo.pop_back();
        for (const ChildDef& c : lib.get(cls).children)
            if (!c.className.empty() && !isHotspotOf(cls, c) && seen.insert(c.className).second) todo.push_back(c.className);
    }
    return seen;
}

// Every view of the game: the four rooms, every close-up behind a hotspot at any depth (the
// loft and its chests), and the examine panel's pages.
std::set<std::string> allViews(const ContentLibrary& lib) {
    std::set<std::string> views;
    std::vector<std::string> todo{"Symbol9_89", "Symbol11_429", "Symbol54_563", "Symbol101_723"};
    while (!todo.empty()) {
        const std::string v = todo.back();
        todo.pop_back();
        if (!views.insert(v).second) continue;
        for (const std::string& cls : ownClasses(lib, v))
            for (const ChildDef& c : lib.get(cls).children)
                if (isHotspotOf(cls, c)) todo.push_back(c.className);
    }
    for (const ChildDef& c : lib.get("ExaminePanel").children)
        if (c.name == "page") views.insert(c.className);
    return views;
}

// Every view of the whole game and the page a player reaches from it with the hint book alone.
// `via`: the view around it whose button stands over it (the loft's over its chests, whose own
// buttons wait for their clues). Page 0: the view holds no puzzle, only pickups or a clue.
struct ViewPage {
    const char* view;
    std::vector<int> pages;  // one per puzzle it holds; none: it holds no puzzle
    const char* via = "";
};
const ViewPage kViewPages[] = {
    // room one, the workroom
    {"Symbol9_89", {9}}, {"Symbol3copy2_141", {8}}, {"Symbol5_159", {3}}, {"Symbol1_90", {2}}, {"Symbol4_144", {5}},
    {"Symbol132_184", {4}}, {"Symbol2_121", {7}}, {"Symbol158_201", {6}},
    // room two, the fireside room
    {"Symbol11_429", {27}}, {"Symbol7_430", {24}}, {"R2CrownSpot", {10}}, {"R2CupSpot", {16}}, {"Symbol13_440", {18}},
    {"Symbol39_517", {14}}, {"Symbol14_445", {12}}, {"Symbol17_472", {17}}, {"Symbol36_490", {20}}, {"Symbol37_495", {22}},
    {"Symbol15_462", {21}}, {"R2TowelSpot", {23}}, {"Symbol65_525", {15}}, {"R2MouseSpot", {19}}, {"Symbol38_506", {26}},
    // room three, the library, its loft and chests
    {"Symbol54_563", {30}}, {"Symbol21_579", {52}}, {"Symbol72_593", {52}, "Symbol21_579"},
    {"Symbol74_605", {52}, "Symbol21_579"}, {"Symbol73_581", {52}, "Symbol21_579"}, {"R3BookSpot", {34}},
    {"R3TripodSpot", {48}}, {"R3PotSpot", {31}}, {"Symbol35_675", {29, 33}}, {"R3CupboardSpot", {32}}, {"Symbol20_576", {}},
    {"R3RadioSpot", {28}}, {"R3EaselSpot", {38}}, {"R3ChestSpot", {39}},
    // room four, the attic
    {"Symbol101_723", {}}, {"R4DresserSpot", {}}, {"R4SackSpot", {41}}, {"Symbol27_724", {42}}, {"Symbol28_730", {}},
    {"Symbol34_794", {}}, {"R4CardsSpot", {45}}, {"Symbol29_733", {43}}, {"R4ChestSpot", {44}},
    // the examine panel's pages
    {"Symbol194_232", {}}, {"Symbol195_234", {46}}, {"Symbol196_239", {47}}, {"Symbol197_244", {}},
    {"Symbol198_247", {}}, {"Symbol336_248", {}},
};

bool holdsButtonFor(const ContentLibrary& lib, const std::string& view, int page) {
    for (const std::string& cls : ownClasses(lib, view))
        if (hintPageOf(cls) == page) return true;
    return false;
}

bool holdsDialLock(const item_use::BoundValues& bound, const std::set<std::string>& classes) {
    return std::any_of(classes.begin(), classes.end(), [&](const std::string& c) { return bound.find(item_use::kDialCombination, c) != nullptr; });
}

std::string pageWords(const item_use::BoundValues& bound, int page) {
    std::string all;
    for (const std::string& s : hintPage(page)->steps) all += hintText(s, bound) + " ";
    return all;
}

TEST_F(HintBookTest, EveryViewWithAPuzzleReachesAPageThatNamesAllItWaitsFor) {
    const ContentLibrary& lib = content;
    std::set<std::string> listed;
    for (const ViewPage& v : kViewPages) listed.insert(v.view);
    EXPECT_EQ(listed, allViews(lib)) << "the table lists every view of the game";
    for (const ViewPage& v : kViewPages) {
        SCOPED_TRACE(v.view);
        const std::set<std::string> own = ownClasses(lib, v.view);
        // What the view waits for: the items it takes (the false keyhole of the dresser, which
        // takes the key and sets nothing, waits for nothing).
        std::set<std::string> takes;
        for (const ItemInfo& i : allItems())
            for (const ItemUse& u : i.usedIn)
                if (own.count(u.className) && !u.flags.empty()) takes.insert(i.name);
        if (v.pages.empty()) {
            for (const std::string& n : takes) ADD_FAILURE() << "takes the " << n << ", yet reaches no page";
            EXPECT_FALSE(holdsDialLock(ads->play().bound, own)) << "holds a lock, yet reaches no page";
            continue;
        }
        std::set<std::string> named;
        std::string words;
        for (int page : v.pages) {
            EXPECT_TRUE(holdsButtonFor(lib, *v.via ? v.via : v.view, page)) << "no button for page " << page;
            for (const std::string& s : hintPage(page)->steps)
                for (int id : hintItems(s, ads->play().bound)) named.insert(item(id).name);
            words += pageWords(ads->play().bound, page);
        }
        for (const std::string& n : takes) EXPECT_TRUE(named.count(n)) << "its pages do not name the " << n;
        // A lock waiting for clues says on the page reached that it opens only once they are seen.
        for (const std::string& cls : own) {
            const std::vector<int>* clues = ads->play().bound.find(item_use::kDialClues, cls);
            if (!clues || clues->at(0) == 0) continue;
            EXPECT_TRUE(words.find("only once") != std::string::npos || words.find("until") != std::string::npos)
                << "its pages do not say that " << cls << " waits for its clues";
        }
    }
}

// The loft's page tells where its chests' clues lie and gives none of their numbers.
TEST_F(HintBookTest, TheLoftsPageTellsWhereTheCluesLieWithoutTheAnswers) {
    const HintPage* p = hintPage(52);
    ASSERT_NE(p, nullptr);
    const std::string words = pageWords(ads->play().bound, 52);
    for (const char* clue : {"cards", "photo", "marks", "paper"}) EXPECT_NE(words.find(clue), std::string::npos) << clue;
    for (const std::string& s : p->steps) EXPECT_TRUE(hintDialLocks(s).empty()) << s;
}

TEST_F(HintBookTest, EveryTextFitsItsBoxOnThePage) {
    const ContentLibrary& lib = content;
    const ClassDef& bookDef = lib.get("fdsfsdfcopy_251");
    platform::SdlGraphics gfx;
    for (const HintTextBox& box : kHintTextBoxes) {
        auto def = std::find_if(bookDef.children.begin(), bookDef.children.end(), [&](const ChildDef& c) { return c.name == box.child; });
        ASSERT_NE(def, bookDef.children.end()) << box.child;
        ASSERT_TRUE(def->text.has_value()) << box.child;
        const TextStyle& style = *def->text;
        EXPECT_GE(style.size, 18) << box.child;
        for (const HintPage& p : hintPages()) {
            const std::string text = std::string(box.child) == "title" ? p.title : hintText(p.steps[box.child[4] - '1'], ads->play().bound);
            std::string error;
            ImagePtr img = gfx.renderText(lib.fontPath(style.font), style, text, 1.0, &error);
            ASSERT_TRUE(img) << error;
            EXPECT_LE(img->h, box.height) << "page " << p.page << " " << box.child << ": \"" << text << "\"";
            EXPECT_LE(img->w, style.width) << "page " << p.page << " " << box.child;
        }
    }
}

}  // namespace
}  // namespace qv::test
