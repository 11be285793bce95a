// The hint book against the real content: every hint button opens exactly its page, a page
// reveals its three steps one at a time, every page has its words and they fit their boxes,
// and each room page names what its place really takes and gives.
#include "hints/hint_book.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        {"dfgdfgcopy24_512", 27}, {"dfgdfgcopy45_673", 48}, {"dfgdfgcopy1_100", 0}, {"dfgdfgcopy46_100", 0},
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
    for (const auto& [name, def] : content.classes()) {
        const int page = hintPageOf(name);
        if (page == 0) continue;
        ++buttons;
        layButton(name, "hb", 100);
        run("tap /hb/HintMc\nexpect /hint frame " + std::to_string(page));
        ads->root().removeChild(ads->rootChild("hb"));
        run("tap /hint/CloseMc\nexpect /hint frame 1");
    }
    EXPECT_GE(buttons, 8);  // at least room one's
}

TEST_F(HintBookTest, ASecondButtonSwitchesPagesAndClosingReturnsToFrameOne) {
    layButton("dfgdfgcopy2_115", "a", 60);
    layButton("dfgdfgcopy6_194", "b", 150);
    run("tap /a/HintMc\nexpect /hint frame 5\n"
        "tap /b/HintMc\nexpect /hint frame 9\n"
        "tap /hint/CloseMc\nexpect /hint frame 1");
}

TEST_F(HintBookTest, StepsAreRevealedOneAtATimeAndReopeningShowsOnlyTheNudge) {
    layButton("dfgdfgcopy2_115", "a", 60);
    const std::string shownOnly1 = "expect /hint/step1 visible yes\nexpect /hint/step2 visible no\nexpect /hint/step3 visible no\n";
    run("tap /a/HintMc\n" + shownOnly1 + "expect /hint/more/label text \"Show a hint\"\n"
        "tap /hint/more\nexpect /hint/step2 visible yes\nexpect /hint/step3 visible no\n"
        "expect /hint/more/label text \"Show the answer\"\n"
        "tap /hint/more\nexpect /hint/step3 visible yes\nexpect /hint/more visible no\n"
        "tap /hint/CloseMc\ntap /a/HintMc\n" + shownOnly1);
}

// Every field of the record as text, in the list's order.
std::vector<std::string> recordText(const MyVar& v) {
    std::vector<std::string> out;
    for (const MyVar::FieldInfo& f : MyVar::fields()) out.push_back(std::string(f.name) + "=" + f.get(v));
    return out;
}

TEST_F(HintBookTest, TheBookChangesNoProgress) {
    const std::vector<std::string> before = recordText(ads->var);
    layButton("dfgdfgcopy2_115", "a", 60);
    run("tap /a/HintMc\ntap /hint/more\ntap /hint/more\ntap /hint/CloseMc");
    EXPECT_EQ(recordText(ads->var), before);
}

TEST_F(HintBookTest, EveryPageFromTwoToFiftyThreeHasATitleAndThreeSteps) {
    std::set<int> buttons;
    for (const auto& [name, def] : content.classes())
        if (const int page = hintPageOf(name)) buttons.insert(page);
    for (int page = 2; page <= kHintBookPages; ++page) {
        // Pages 2 to 48 each have their button class; 49 to 53 are general help.
        EXPECT_EQ(buttons.count(page), page <= 48 ? 1u : 0u) << page;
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
        const std::string cls = todo.back();
        todo.pop_back();
        for (const ChildDef& c : lib.get(cls).children)
            if (!c.className.empty() && seen.insert(c.className).second) todo.push_back(c.className);
    }
    return seen;
}

// The items a place takes (its uses) and gives (its pickups), by the catalogue.
std::set<std::string> namesAt(const std::set<std::string>& place, bool uses) {
    std::set<std::string> names;
    for (const ItemInfo& i : allItems()) {
        const bool here = uses ? std::any_of(i.usedIn.begin(), i.usedIn.end(), [&](const ItemUse& u) { return place.count(u.className) != 0; })
                               : std::any_of(i.givenBy.begin(), i.givenBy.end(), [&](const ItemPlace& g) { return place.count(g.className) != 0; });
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
