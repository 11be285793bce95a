// The scripted driver: parsing, running a script through the real hit test against a small
// fixture room, and its failures (which must name the line, what was expected and what was got).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/driver.h"
#include "driver/script.h"
#include "platform/common/sdl_graphics.h"
#include "platform/common/simulated_adverts.h"
#include "platform/common/sqlite_store.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/sim_network.h"

namespace qv::driver {
namespace {

namespace fs = std::filesystem;

// ---- parsing ------------------------------------------------------------------------------

struct ParseErrorCase {
    std::string script;
    int line;
    const char* message;
};

TEST(ScriptParser, ErrorsNameTheLineAndTheFault) {
    const ParseErrorCase cases[] = {
        {"wait 100\n# a comment\nfrobnicate lamp\n", 3, "unknown command 'frobnicate'"},
        {"\n\nwait 1o0\n", 3, "bad number '1o0'"},
        {"frames -2", 1, "bad number '-2'"},
        {"tap /lamp\nexpect /caption text \"Hello\n", 2, "missing closing quote"},
        {"expect /lamp frame 0", 1, "frames count from 1"},
        {"expect /lamp visible maybe", 1, "bad value 'maybe'"},
        {"expect /lamp colour red", 1, "unknown expectation 'colour'"},
        {"key home", 1, "unknown key 'home'"},
        {"tap", 1, "missing a clip path"},
        {"drag /knob /pad", 1, "expected 'to'"},
        {"advert load maybe", 1, "unknown advert answer 'maybe'"},
        {"screenshot shot.jpg", 1, "must end in .png"},
        {"wait 100 200", 1, "unexpected '200'"},
        {"set score", 1, "missing a value for score"},
        // Numbers past their bounds are refused, never wrapped round or run for ever.
        {"give 4294967301", 1, "too large (at most 1000)"},
        {"wait 1\nwait 9223372036854775807", 2, "too large (at most 3600000)"},
        {"frames 1000000000000000", 1, "too large (at most 90000)"},
        {"frames 9223372036854775807", 1, "too large"},
        {"frames 99999999999999999999999", 1, "too large"},
        {"drag /knob to /pad 86400000", 1, "too large"},
        {"expect inventory 1 4294967297", 1, "too large"},
        {"expect /lamp frame 2147483649", 1, "too large"},
        {"wait 1\n\ntap /" + std::string(5000, 'a'), 3, "over the limit of 4096"},
        // A path names a clip from the root or from @Class, with no name missing.
        {"wait 1\ntap ////", 2, "'////' names no clip: a name is missing"},
        {"tap play_btn", 1, "'play_btn' names no clip: a path starts at the root with / (/play_btn) or with @Class"},
        {"press /holder//dor", 1, "a name is missing"},
        {"tap /holder/", 1, "a name is missing"},
        {"drag /knob to pad", 1, "'pad' names no clip"},
        {"expect @/w1 frame 1", 1, "@ needs a class name"},
        {"expect lamp frame 1", 1, "'lamp' names no clip"},
        {"expect outlined /lamp knob", 1, "'knob' names no clip"},
        {"dump //", 1, "a name is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            ScriptParser::parse(c.script);
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), c.line);
            std::string what = e.what();
            EXPECT_EQ(what.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(ScriptParser, ReadsCommandsWithTheirLinesAndValues) {
    auto cmds = ScriptParser::parse(
        "# setup\n"
        "\n"
        "tap @Lamp/glass   # the lamp\n"
        "drag /knob to /pad\n"
        "drag /knob to /pad 120\n"
        "expect /caption text \"say \\\"hi\\\" # not a comment\"\n"
        "expect called audio.play bgSound 0\n"
        "expect inventory 3 1\n"
        "expect inventory\n"
        "expect store empty\n"
        "expect store empty false\n"
        "expect /store frame 2\n"
        "set name \"two words\"\n"
        "key search\n");
    ASSERT_EQ(cmds.size(), 12u);
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[0].op, Op::Tap);
    EXPECT_EQ(cmds[0].path, "@Lamp/glass");
    EXPECT_EQ(cmds[0].text, "tap @Lamp/glass");
    EXPECT_EQ(cmds[1].number, 300);  // the default drag time
    EXPECT_EQ(cmds[2].path2, "/pad");
    EXPECT_EQ(cmds[2].number, 120);
    EXPECT_EQ(cmds[3].value, "say \"hi\" # not a comment");
    EXPECT_EQ(cmds[4].op, Op::ExpectCalled);
    EXPECT_EQ(cmds[4].value, "audio.play bgSound 0");
    EXPECT_EQ(cmds[5].numbers, (std::vector<int>{3, 1}));
    EXPECT_TRUE(cmds[6].numbers.empty());
    EXPECT_EQ(cmds[7].op, Op::ExpectStoreEmpty);
    EXPECT_EQ(cmds[8].op, Op::ExpectStore);  // a key that happens to be called "empty"
    EXPECT_EQ(cmds[8].name, "empty");
    EXPECT_EQ(cmds[9].op, Op::ExpectFrame);
    EXPECT_EQ(cmds[9].path, "/store");
    EXPECT_EQ(cmds[10].value, "two words");
    EXPECT_EQ(cmds[11].key, platform::DeviceKey::Search);
}

// ---- running ------------------------------------------------------------------------------

// The fixture room (tests/fixtures/driver) on a stage with the headless services, with a few
// behaviours bound in code: the lamp switches on a click and plays a sound, the knob follows
// the finger and is dropped on the pad, the network and the back key are watched.
struct RoomFixture : ::testing::Test {
    // Members are built in the order written and destroyed in reverse. The stage is constructed
    // from the content and the graphics, and the services below from the stage and the log, so
    // keep each one after what it is given.
    ContentLibrary content = ContentLibrary::load(std::string(QV_TEST_FIXTURES) + "/driver", QV_FONT_DIR);
    platform::SdlGraphics graphics;
    platform::CallLog log;
    Stage stage{content, &graphics};
    // Held by pointer because a restart in a test puts a new device in its place.
    std::unique_ptr<platform::HeadlessDevice> device = std::make_unique<platform::HeadlessDevice>(stage, &log);
    platform::SimNetwork network{stage, &log};
    platform::SimulatedAdverts adverts{&stage, &graphics, &log};
    platform::RecordingAudio audio{&log};
    GameHooks hooks;
    std::ostringstream out;
    std::function<std::unique_ptr<platform::Store>()> readStore;

    bool online = true;
    bool keepBack = true;   // the game cancels the back key's default
    bool dropped = false;
    std::vector<int> held;
    int score = 0;
    int pagesTurned = 0;

    void SetUp() override { build(); }

    void build() {
        log = platform::CallLog{};  // each case checks only its own calls
        stage.setRoot(stage.build("Room", "root"));
        Clip& lamp = *stage.find("lamp");
        lamp.setHandCursor(true);
        lamp.on(TouchEvent::Click, "switch", [this](Clip& self, const Touch&) {
            self.showFrame(self.currentFrame() == 1 ? 2 : 1);
            audio.play("click", 0, 0);
            ++pagesTurned;
        });
        Clip& knob = *stage.find("knob");
        knob.on(TouchEvent::Press, "grab", [this](Clip& k, const Touch&) {
            stage.onEachFrame(&k, "follow", [this, &k] { k.setPosition(stage.pointer().x - 30, stage.pointer().y - 30); });
            stage.onStageRelease(&k, "drop", [this, &k](Point p) {
                stage.offEachFrame(&k, "follow");
                dropped = stage.find("pad")->stageBounds().contains(p);
            });
        });
        network.onChange([this] {
            online = false;
            for (auto& i : network.interfaces()) online = online || i.active;
        });
        platform::DeviceListener l;
        l.key = [this](platform::KeyPress& k) { if (keepBack) k.cancelDefault(); };
        device->setListener(l);
        hooks.fields["online"] = {[this] { return std::string(online ? "true" : "false"); }, nullptr};
        hooks.inventory = [this] { return held; };
        hooks.give = [this](int n) {
            if (n > 9) return std::string("no item ") + std::to_string(n);
            held.insert(held.begin(), n);
            return std::string();
        };
        // Item 4 is shown by the lamp, item 6 by the covered shelf. Item 8 is two pages away,
        // and the lamp stands for the strip's arrow that turns a page; item 9's page is behind
        // the covered shelf; item 7's page never comes.
        hooks.stripPlace = [this](int n) -> GameHooks::StripPlace {
            if (std::find(held.begin(), held.end(), n) == held.end()) return {};
            if (n == 8) return {"/lamp", pagesTurned < 2 ? "/lamp" : ""};
            if (n == 9) return {"/lamp", "/shelf"};
            if (n == 7) return {"/lamp", "/lamp"};
            return {n == 4 ? "/lamp" : "/shelf", ""};
        };
        hooks.fields["score"] = {[this] { return std::to_string(score); }, [this](const std::string& v) {
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) return "not a number: " + v;
            score = std::stoi(v);
            return std::string();
        }};
    }

    // Made afresh for each run and after a restart, because it holds the plain pointer of the
    // device in use at that moment. The fixture keeps ownership of everything it points to.
    Target target() {
        Target t;
        t.stage = &stage;
        t.graphics = &graphics;
        t.device = device.get();
        t.network = &network;
        t.adverts = &adverts;
        t.hooks = &hooks;
        t.readStore = readStore;
        return t;
    }

    // Each call makes a new Driver and counts lines from 1 again, but the stage, the log and the
    // hooks are shared, so a later run goes on from where the earlier one left the room.
    Driver::Result run(const std::string& script, std::function<Target()> restart = nullptr) {
        Driver d(target(), log, out);
        if (restart) d.onRestart(restart);
        return d.run(ScriptParser::parse(script));
    }

    Clip& clip(const std::string& path) {
        Clip* c = stage.find(path);
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
};

TEST_F(RoomFixture, RunsAScriptThroughTheHitTest) {
    auto r = run(
        "expect /lamp frame 1\n"
        "expect /lamp label off\n"
        "tap /lamp\n"
        "expect /lamp frame 2\n"
        "expect @Lamp label on\n"
        "expect @Room/lamp/glass visible yes\n"
        "expect /box visible no\n"
        "expect /lamp hand yes\n"
        "expect /knob hand no\n"
        "expect /caption text \"Hello\"\n"
        "expect called audio.play click 0 0\n"
        "expect not-called browser.open\n"
        "dump /lamp\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.commands, 13);
    EXPECT_EQ(clip("lamp").currentFrame(), 2);
    // A tap is a press in one tick and a release in the next.
    EXPECT_EQ(stage.now(), 2 * Stage::kFrameMs);
    EXPECT_NE(out.str().find("lamp [Lamp] frame 2/2 \"on\""), std::string::npos) << out.str();
}

struct FailureCase {
    const char* script;
    int commands;             // the failing command's number: nothing after it ran
    // Every part must be found in the failure text, in whatever order.
    std::vector<const char*> message;
};

TEST_F(RoomFixture, AFailedExpectationSaysLineExpectedAndGot) {
    const FailureCase cases[] = {
        {"tap /lamp\n\nexpect /lamp frame 1\ntap /lamp", 2, {"line 3: expected frame 1, got frame 2", "(expect /lamp frame 1)"}},
        {"expect /caption text \"Bye\"", 1, {"line 1: expected text \"Bye\", got text \"Hello\""}},
        {"expect /box visible yes", 1, {"expected visible yes, got visible no (/box is hidden)"}},
        {"expect /lamp label on", 1, {"expected label \"on\", got label \"off\""}},
        {"expect var online false", 1, {"expected online = false, got online = true"}},
        {"expect var offline false", 1, {"no field 'offline' (fields: online, score)"}},
        {"expect inventory 3", 1, {"expected 3, got an empty inventory"}},
        {"expect screen night", 1, {"expected screen night, got screen day"}},
        {"tap /lamp\nexpect called audio.play\nexpect called audio.play", 3, {"line 3: expected a call with \"audio.play\", got no calls since the last check"}},
        {"tap /lamp\nexpect not-called audio.play", 2, {"expected no call with \"audio.play\", got \"audio.play click 0 0\""}},
        {"expect /lamp/wick frame 1", 1, {"no clip 'wick' in /lamp (its children: glass)"}},
        {"expect @Door frame 1", 1, {"no clip of class Door in the root"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        build();
        auto r = run(c.script);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.commands, c.commands);
        for (const char* m : c.message) EXPECT_NE(r.message.find(m), std::string::npos) << r.message;
    }
}

TEST_F(RoomFixture, TapFailsOnWhatAPersonCouldNotTouchAndSaysWhy) {
    struct Case {
        const char* script;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"tap /shelf", nullptr, "/shelf cannot be touched: at its centre (330, 130) the touch goes to /curtain"},
        {"tap /box", nullptr, "/box is hidden"},
        {"tap /lamp", [this] { stage.root()->setChildrenTouchable(false); }, "/lamp cannot be touched: touches are switched off at the root"},
        {"tap /lamp", [this] { clip("lamp").setTouchable(false); clip("lamp").setChildrenTouchable(false); },
         "/lamp cannot be touched: at its centre (140, 140) the touch goes to the root"},
        {"press /lamp", [this] { stage.root()->removeChild(&clip("lamp")); }, "no clip 'lamp' in the root"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        build();
        if (c.arrange) c.arrange();
        auto r = run(c.script);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        EXPECT_EQ(stage.now(), 0) << "a failed tap must not touch anything";
    }
}

// `touchable` is whether a tap would take effect: a reached point where the clip or the part
// hit listens or shows the hand. `hand no` passes on every row here but the lamp; `touchable`
// tells the knob (a listener without a hand) and the pad (reached, inert) apart from the
// hidden box and the covered shelf, and says why.
TEST_F(RoomFixture, TouchableIsWhetherATapWouldTakeEffect) {
    struct Case {
        const char* path;
        bool touchable;
        const char* why;  // for a clip that is not
    };
    const Case cases[] = {
        {"lamp", true, ""},
        {"knob", true, ""},
        {"pad", false, "a tap at (630, 330) reaches /pad but nothing there takes the touch"},
        {"box", false, "/box is hidden"},
        {"shelf", false, "/shelf cannot be touched: at its centre (330, 130) the touch goes to /curtain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = run(std::string("expect /") + c.path + " touchable " + (c.touchable ? "yes" : "no"));
        EXPECT_TRUE(r.ok) << r.message;
        r = run(std::string("expect /") + c.path + " touchable " + (c.touchable ? "no" : "yes"));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.why), std::string::npos) << r.message;
    }
    // Input switched off at the root: nothing is touchable.
    stage.root()->setChildrenTouchable(false);
    auto r = run("expect /lamp touchable no\nexpect /knob touchable no");
    EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(RoomFixture, TapsGoAroundTheBannerAndNotThroughTheInterstitial) {
    adverts.bannerSetUp("banner");
    adverts.bannerLoad();
    adverts.interstitialSetUp("full");
    adverts.interstitialLoad();
    stage.runFor(platform::SimulatedAdverts::kLoadDelayMs + Stage::kFrameMs);
    adverts.bannerSetPosition(0, 100);  // over the top of the lamp (100..180)

    auto r = run("tap /lamp\nexpect /lamp frame 2\nexpect not-called LeftApplication");
    EXPECT_TRUE(r.ok) << r.message;

    adverts.interstitialShow();
    r = run("tap /lamp");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("an interstitial advert covers the stage"), std::string::npos) << r.message;

    r = run("advert load close\nexpect called ads.event Closed interstitial\ntap /lamp\nexpect /lamp frame 1");
    EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(RoomFixture, DragMovesFrameByFrameAndReleasesOverTheTarget) {
    auto r = run("drag /knob to /pad 200");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(dropped);
    Rect knob = clip("knob").stageBounds(), pad = clip("pad").stageBounds();
    EXPECT_NEAR(knob.x, pad.x, 1);
    EXPECT_NEAR(knob.y, pad.y, 1);
    // The press, five moves of one frame each over 200 ms, and the release.
    EXPECT_EQ(stage.now(), 7 * Stage::kFrameMs);
}

TEST_F(RoomFixture, DeviceAndNetworkEventsReachTheGameOnTheNextTick) {
    auto r = run("network off\nexpect var online false\nnetwork on\nexpect var online true\nkey back\ntap /lamp");
    EXPECT_TRUE(r.ok) << r.message;

    // A back key the game does not cancel closes the application, as on a phone.
    keepBack = false;
    int lives = 0;
    auto restart = [&] {
        ++lives;
        device = std::make_unique<platform::HeadlessDevice>(stage, &log);
        build();
        return target();
    };
    r = run("key back\nexpect called device.keyDefault back\ntap /lamp", restart);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("line 3: the application has ended (it quit at line 1)"), std::string::npos) << r.message;

    r = run("key back\nrestart\ntap /lamp\nexpect /lamp frame 2", restart);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(lives, 1);
}

// `select` turns the strip's pages with its arrow, through the hit test, waiting for each
// scroll, before it taps the item.
TEST_F(RoomFixture, SelectTurnsThePagesWithTheStripArrow) {
    auto r = run("give 8\nselect 8\nexpect /lamp frame 2\n"
                 "expect called audio.play click\nexpect called audio.play click\nexpect called audio.play click\n"
                 "expect not-called audio.play click");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(pagesTurned, 3);  // two pages, then the item
    EXPECT_GE(stage.now(), 2 * 520);
}

TEST_F(RoomFixture, GameHooksGiveSetAndSelectItems) {
    auto r = run("give 6\ngive 4\nexpect inventory 4 6\nset score 120\nexpect var score 120.0\nselect 4\nexpect /lamp frame 2");
    EXPECT_TRUE(r.ok) << r.message;

    const std::pair<const char*, const char*> failures[] = {
        {"select 5", "line 1: item 5 is not in the inventory (4 6)"},
        {"select 6", "line 1: /shelf cannot be touched"},  // selecting taps: the curtain covers it
        {"give 9\nselect 9", "line 2: /shelf cannot be touched"},  // so does turning a page
        {"give 7\nselect 7", "line 2: the strip does not scroll to item 7"},
        {"give 12", "line 1: give 12: no item 12"},
        {"set score many", "line 1: set score: not a number: many"},
        {"set lives 3", "line 1: no field 'lives' to set"},
    };
    for (auto [script, message] : failures) {
        r = run(script);
        EXPECT_FALSE(r.ok) << script;
        EXPECT_NE(r.message.find(message), std::string::npos) << r.message;
    }
}

// The call log holds only what an expectation can still look at: what lies before the last
// call found is let go, and a run with no checks at all keeps a bounded number of calls.
TEST_F(RoomFixture, TheCallLogKeepsOnlyWhatTheExpectationsCanStillSee) {
    // The test compares against this count, so calls logged while the room was built do not
    // matter.
    const size_t before = log.size();
    for (int i = 0; i < 1000; ++i) log.add("call " + std::to_string(i));
    // Call 12 was logged, yet the second check passes: it looks only at what follows call 700, the
    // last one found. Finding call 999, the newest, then leaves nothing to keep.
    auto r = run("expect called call 700\nexpect not-called call 12\nexpect called call 701\nexpect called call 999\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(log.kept(), 0u);
    EXPECT_EQ(log.size(), before + 1000) << "the calls keep their numbers";

    log = platform::CallLog{};
    // 5000 calls over the limit, so the oldest 5000 must be let go while the newest, the one
    // looked for below, is still there.
    const size_t many = platform::CallLog::kMaxKept + 5000;
    for (size_t i = 0; i < many; ++i) log.add("step " + std::to_string(i));
    EXPECT_EQ(log.kept(), platform::CallLog::kMaxKept);
    r = run("expect called step " + std::to_string(many - 1));
    EXPECT_TRUE(r.ok) << r.message;
    // Calls that are gone cannot vouch for their absence.
    log.add("last");
    // No call added to this log has that text, so a plain search of what is left would wrongly
    // pass.
    r = run("expect not-called nothing like this");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("no longer kept"), std::string::npos) << r.message;
}

TEST_F(RoomFixture, ExpectStoreReadsWhatIsOnTheDevice) {
    fs::path file = fs::path(::testing::TempDir()) / "driver_store_test.db";
    // A file left by an earlier run could bring its own keys and upset the count of 4 below.
    fs::remove(file);
    {
        // Lives in its own block, so this store is closed before the script's checks open the file
        // again.
        platform::SqliteStore s(file.string());
        s.set("lamp", true);
        s.set("items", std::vector<int>{3, 1});
        s.set("room", std::string("f2"));
        s.set("pending", 1.0);
        ASSERT_TRUE(s.flush());
        s.set("pending", 2.0);  // never flushed: not on the device
    }
    // Opens the file anew when called, so the checks see what was flushed and not what a store
    // object holds in memory. `file` is captured by copy.
    readStore = [file] { return std::make_unique<platform::SqliteStore>(file.string()); };
    // `pending` must read 1, the flushed value, and not the 2 set after it. The last check is
    // meant to fail, and its 4 keys are lamp, items, room and pending.
    auto r = run("expect store lamp true\nexpect store items [3,1]\nexpect store room f2\nexpect store pending 1\nexpect store empty");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.commands, 5);
    EXPECT_NE(r.message.find("line 5: expected an empty store, got 4 keys"), std::string::npos) << r.message;
    fs::remove(file);
}

TEST_F(RoomFixture, ScreenshotShowsTheStageAndTheAdverts) {
    adverts.bannerSetUp("banner");
    adverts.bannerLoad();
    stage.runFor(platform::SimulatedAdverts::kLoadDelayMs + Stage::kFrameMs);
    fs::path file = fs::path(::testing::TempDir()) / "driver_shot.png";
    fs::remove(file);
    auto r = run("tap /lamp\nscreenshot " + file.string());
    ASSERT_TRUE(r.ok) << r.message;
    std::string error;
    ImagePtr img = graphics.loadPicture(file.string(), &error);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->w, Stage::kWidth);
    ASSERT_EQ(img->h, Stage::kHeight);
    auto rgb = [&](int x, int y) { return img->at(x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(140, 140), 0xFFCC00u);  // the lamp, switched on by the tap
    EXPECT_EQ(rgb(340, 190), 0xAA2244u);  // the curtain over the shelf
    EXPECT_EQ(rgb(700, 60), 0x3366CCu);   // the wall
    EXPECT_EQ(rgb(10, 470), 0xF2B134u);   // the advert banner along the bottom edge
    fs::remove(file);
}

HitArea rectArea(Rect r) {
    HitArea h;
    h.kind = HitArea::Kind::Rect;
    h.rect = r;
    return h;
}

// The touch rules over the fixture room: the lamp (80 square) and the knob (60 square) are its
// targets; the shelf is armed too but the curtain is drawn over it, so it is no target a player
// sees. Each row breaks one rule, or none.
TEST_F(RoomFixture, TouchRulesNameTheTargetAndTheRuleItBreaks) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::optional<Rect> banner;
        std::vector<std::string> faults;  // "path: rule"
    };
    auto veil = [this] {  // a target over the lamp's lower half that draws nothing
        ClipPtr v = stage.makeEmpty("veil");
        v->setHitArea(rectArea({100, 130, 80, 50}));
        v->on(TouchEvent::Click, "lift", [](Clip&, const Touch&) {});
        stage.root()->addChild(v);
    };
    const Case cases[] = {
        {"as built", nullptr, Rect{0, 430, 800, 50}, {}},
        {"a lamp smaller than a fingertip", [this] { clip("lamp").setHitArea(rectArea({20, 20, 40, 47})); }, std::nullopt,
         {"/lamp: " + ruleName(TouchFault::Rule::TooSmall)}},
        {"the knob's lower edge under a tall banner", nullptr, Rect{0, 350, 800, 130},
         {"/knob: " + ruleName(TouchFault::Rule::UnderBanner)}},
        {"off the room screens there is no banner", nullptr, std::nullopt, {}},
        {"another target takes the touches where the lamp shows", veil, std::nullopt,
         {"/lamp: " + ruleName(TouchFault::Rule::Covered)}},
        {"input switched off: no targets", [this] { stage.root()->setChildrenTouchable(false); }, Rect{0, 0, 800, 480}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        clip("shelf").on(TouchEvent::Click, "open", [](Clip&, const Touch&) {});
        if (c.arrange) c.arrange();
        std::vector<std::string> got;
        for (const TouchFault& f : touchFaults(stage, {}, c.banner)) got.push_back(f.clip->path() + ": " + ruleName(f.rule));
        EXPECT_EQ(got, c.faults);
    }
}

TEST_F(RoomFixture, TheTouchTargetCheckFailsTheCommandThatBreaksARule) {
    Driver d(target(), log, out);
    d.checkTouchTargets(true);
    auto r = d.run(ScriptParser::parse("tap /lamp\nexpect /lamp frame 2\ntap /lamp\n"));
    EXPECT_TRUE(r.ok) << r.message;
    // The lamp's switch leaves it with a touch area too small for a thumb.
    clip("lamp").on(TouchEvent::Click, "shrink", [](Clip& self, const Touch&) { self.setHitArea(rectArea({0, 0, 40, 80})); });
    r = d.run(ScriptParser::parse("wait 100\ntap /lamp\nwait 100\n"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.commands, 2);
    EXPECT_NE(r.message.find("line 2: touch targets in screen day: /lamp [100, 100, 40x80] smaller than 48x48 (tap /lamp)"), std::string::npos)
        << r.message;
}

// The gallery keeps a picture each time the view has changed before an input (and at the start
// and the end), names its view, lays them out on a contact sheet, and fails the run on a view
// that draws a picture with nothing in it.
TEST_F(RoomFixture, GalleryKeepsEachChangedViewAndFailsOnAnEmptyPicture) {
    // Its own folder: test runs of other builds may share the temporary folder meanwhile.
    fs::path dir = fs::path(::testing::TempDir()) / ("driver_gallery_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Gallery gallery(dir.string(), graphics);
    {
        Driver d(target(), log, out);
        d.gallery(&gallery);
        // Off at the start, on before the second tap, off again at the end; the knob's tap
        // changes nothing, so the last state is not kept twice.
        auto r = d.run(ScriptParser::parse("tap /lamp\nwait 100\ntap /lamp\ntap /knob\n"));
        ASSERT_TRUE(r.ok) << r.message;
    }
    EXPECT_EQ(gallery.pictures(), 3u);
    EXPECT_EQ(gallery.views(), 1u);
    std::string error;
    ASSERT_TRUE(gallery.finish(&error)) << error;
    std::ifstream index(dir / "index.txt");
    std::string line, all;
    while (std::getline(index, line)) all += line + "\n";
    EXPECT_EQ(all, "shot_001.png\tday\nshot_002.png\tday\nshot_003.png\tday\n");
    ImagePtr sheet = graphics.loadPicture((dir / "sheet.png").string(), &error);
    ASSERT_TRUE(sheet) << error;
    ImagePtr first = graphics.loadPicture((dir / "shot_001.png").string(), &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->w, Stage::kWidth);

    stage.root()->addChild(stage.build("Blank", "blank"));
    Driver d(target(), log, out);
    d.gallery(&gallery);
    auto r = d.run(ScriptParser::parse("wait 100\ntap /lamp\n"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("line 1: in view day:\npicture blank.svg of /blank"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("is empty"), std::string::npos) << r.message;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qv::driver
