// The simulated advert service: answers come through stage timers after the load delay, never
// inside the call that caused them; the interstitial covers the stage and closes from its
// close control; the banner is drawn along its position.
#include <gtest/gtest.h>

#include "engine/software_renderer.h"
#include "platform/common/sdl_graphics.h"
#include "platform/common/simulated_adverts.h"

namespace qv::platform {
namespace {

using Event = std::pair<AdEvent, AdType>;

// Drives the simulated service on a stage whose clock moves only when a test runs it, and records
// each event in order. The service keeps pointers to the stage, the graphics and the log, so it is
// declared after them: it is then built last of the four and destroyed first.
struct AdvertsFixture : ::testing::Test {
    ContentLibrary content = ContentLibrary::load(std::string(QV_TEST_FIXTURES) + "/driver", QV_FONT_DIR);
    SdlGraphics graphics;
    Stage stage{content, &graphics};
    CallLog log;
    SimulatedAdverts ads{&stage, &graphics, &log};
    std::vector<Event> events;

    void SetUp() override {
        ads.initialise("app");
        ads.subscribe([this](AdEvent e, AdType t) { events.emplace_back(e, t); });
    }
    void frames(int n) { stage.runFor(int64_t(n) * Stage::kFrameMs); }
    void loadInterstitial() {
        ads.interstitialSetUp("full");
        ads.interstitialLoad();
        stage.runFor(SimulatedAdverts::kLoadDelayMs);
        // Drops the Loaded event, so a test that starts from here sees only what showing and
        // closing cause.
        events.clear();
    }
    // Draws the adverts alone, without the stage's own picture, so a pixel no advert covers stays
    // 0.
    Image render() {
        DrawList list;
        ads.draw(list);
        return SoftwareRenderer::render(list, Stage::kWidth, Stage::kHeight);
    }
    // Cuts off the alpha byte; an untouched pixel and opaque black therefore both read as 0.
    static uint32_t rgb(const Image& img, int x, int y) { return img.at(x, y) & 0xFFFFFF; }
};

TEST_F(AdvertsFixture, ALoadAnswersAfterTheDelayOnALaterTick) {
    struct Case {
        AdType type;
        SimulatedAdverts::Answer answer;
        bool setUp;
        AdEvent event;
    };
    const Case cases[] = {
        {AdType::Banner, SimulatedAdverts::Answer::Ok, true, AdEvent::Loaded},
        {AdType::Banner, SimulatedAdverts::Answer::Fail, true, AdEvent::Failed},
        {AdType::Banner, SimulatedAdverts::Answer::Ok, false, AdEvent::Failed},  // no set-up
        {AdType::Interstitial, SimulatedAdverts::Answer::Ok, true, AdEvent::Loaded},
        {AdType::Interstitial, SimulatedAdverts::Answer::Fail, true, AdEvent::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + "/" + std::to_string(int(c.answer)) + "/" + std::to_string(c.setUp));
        bool banner = c.type == AdType::Banner;
        // Undoes the set-up left by the case before. The third case depends on it: its answer is
        // Ok, and it must fail purely because no set-up was made.
        banner ? ads.bannerDispose() : ads.interstitialDispose();
        // Cleared after the dispose, so that only events of this case's load are counted.
        events.clear();
        ads.setNextAnswer(c.answer);
        if (c.setUp) banner ? ads.bannerSetUp("unit") : ads.interstitialSetUp("unit");
        banner ? ads.bannerLoad() : ads.interstitialLoad();
        EXPECT_TRUE(events.empty()) << "answered inside the call";
        // Stops one frame short of the delay; the single frame that follows brings the clock
        // exactly to it, which pins down the tick of the answer.
        stage.runFor(SimulatedAdverts::kLoadDelayMs - Stage::kFrameMs);
        EXPECT_TRUE(events.empty()) << "answered before the delay";
        frames(1);
        ASSERT_EQ(events, (std::vector<Event>{{c.event, c.type}}));
        bool loaded = c.event == AdEvent::Loaded;
        // The height is 50 only while a banner is loaded. It must be 0 after a failed load and in
        // the interstitial cases, where the earlier banner has been disposed of.
        EXPECT_EQ(ads.bannerHeight(), banner && loaded ? 50 : 0);
        EXPECT_EQ(ads.interstitialLoaded(), !banner && loaded);
        frames(50);
        EXPECT_EQ(events.size(), 1u) << "one answer per load";
    }
}

TEST_F(AdvertsFixture, TheAnswerToldLastHoldsForAPendingLoadAndEveryLaterOne) {
    ads.bannerSetUp("unit");
    ads.bannerLoad();
    // The answer is looked up when the delay ends, not when the load is called, so this still
    // turns the pending load into a failure.
    ads.setNextAnswer(SimulatedAdverts::Answer::Fail);  // after the call, before the answer
    stage.runFor(SimulatedAdverts::kLoadDelayMs);
    // No new answer is told before this second load: Fail stays in force until another replaces
    // it, despite the "next" in the setter's name.
    ads.bannerLoad();
    stage.runFor(SimulatedAdverts::kLoadDelayMs);
    EXPECT_EQ(events, (std::vector<Event>{{AdEvent::Failed, AdType::Banner}, {AdEvent::Failed, AdType::Banner}}));
    // A dispose cancels the pending answer.
    ads.setNextAnswer(SimulatedAdverts::Answer::Ok);
    ads.bannerLoad();
    ads.bannerDispose();
    // Twice the delay leaves ample time for a cancelled answer to show up; the count must stay at
    // the two failures.
    stage.runFor(2 * SimulatedAdverts::kLoadDelayMs);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(AdvertsFixture, AShownInterstitialCoversAtOnceAndClosesFromItsControl) {
    loadInterstitial();
    ads.interstitialShow();
    // Blocking starts inside the show call, so no tap can slip through to the game in the frame
    // before Opened is reported.
    EXPECT_TRUE(ads.blocksInput());
    EXPECT_TRUE(ads.changed());
    EXPECT_TRUE(events.empty()) << "Opened inside the show call";
    frames(1);
    EXPECT_EQ(events, (std::vector<Event>{{AdEvent::Opened, AdType::Interstitial}}));

    EXPECT_TRUE(ads.press({100, 300}));  // anywhere else: taken, nothing happens
    EXPECT_TRUE(ads.interstitialShown());
    // Pressed 10 px off the control's point in both directions, since a finger rarely hits it
    // exactly.
    EXPECT_TRUE(ads.press({SimulatedAdverts::kCloseX + 10, SimulatedAdverts::kCloseY - 10}));
    EXPECT_FALSE(ads.interstitialShown());
    // Input is free again as soon as the press returns, one frame before listeners hear Closed.
    EXPECT_FALSE(ads.blocksInput());
    EXPECT_EQ(events.size(), 1u) << "Closed inside the press";
    frames(1);
    EXPECT_EQ(events.back(), (Event{AdEvent::Closed, AdType::Interstitial}));
    // False means the press was not taken: with no advert shown it is left for the stage.
    EXPECT_FALSE(ads.press({100, 300}));

    // The shown advert was used up: showing again without a load does nothing at all.
    events.clear();
    ads.interstitialShow();
    EXPECT_FALSE(ads.blocksInput());
    frames(50);
    EXPECT_TRUE(events.empty());
}

TEST_F(AdvertsFixture, DrawsTheBannerAlongItsPositionAndTheInterstitialOverAll) {
    EXPECT_EQ(rgb(render(), 400, 470), 0u) << "nothing drawn before a banner loaded";
    ads.bannerSetUp("unit");
    ads.bannerLoad();
    stage.runFor(SimulatedAdverts::kLoadDelayMs);
    Image img = render();
    const uint32_t amber = 0xF2B134;
    // The samples near both side edges show that the banner spans the width. Rows 435 and 475 lie
    // inside its 50 px and row 425 does not, so it sits at the bottom until it is given a
    // position.
    EXPECT_EQ(rgb(img, 5, 475), amber);
    EXPECT_EQ(rgb(img, 795, 435), amber);
    EXPECT_EQ(rgb(img, 400, 425), 0u) << "above the 50 px banner";
    // The word "Advert" in dark ink somewhere in the middle of the banner.
    int ink = 0;
    // Counts pixels whose red is below 0x80. The amber ground has red 0xF2 and is not counted, but
    // an undrawn pixel would be, so the rows 432 to 477 must stay inside the banner.
    for (int y = 432; y < 478; ++y)
        for (int x = 340; x < 460; ++x) ink += (img.at(x, y) & 0xFF0000) < 0x800000;
    EXPECT_GT(ink, 50);

    ads.bannerSetPosition(0, 0);
    img = render();
    // At position (0, 0) the same 50 px lie along the top, and the old place at the bottom must be
    // empty again.
    EXPECT_EQ(rgb(img, 5, 45), amber);
    EXPECT_EQ(rgb(img, 5, 475), 0u);

    loadInterstitial();
    ads.interstitialShow();
    img = render();
    // The banner is still loaded at this point; its former amber pixel must now show the
    // interstitial's ground.
    EXPECT_EQ(rgb(img, 5, 45), 0x1A1D29u) << "the interstitial covers the banner";
    EXPECT_EQ(rgb(img, 400, 470), 0x1A1D29u);
    EXPECT_EQ(rgb(img, int(SimulatedAdverts::kCloseX) - 18, int(SimulatedAdverts::kCloseY)), 0xF4F4F4u) << "the close control";

    ads.interstitialDispose();
    ads.bannerDispose();
    EXPECT_EQ(ads.bannerHeight(), 0);
    DrawList list;
    ads.draw(list);
    // The list itself must be empty, which is stricter than finding no visible pixel.
    EXPECT_TRUE(list.items.empty());
}

TEST(SimulatedAdverts, APendingAnswerOutlivingTheServiceIsDropped) {
    ContentLibrary content = ContentLibrary::load(std::string(QV_TEST_FIXTURES) + "/driver", QV_FONT_DIR);
    Stage stage(content, nullptr);
    int calls = 0;
    {
        // The inner block ends the service's life while its load timer still waits in the stage.
        // It also runs without graphics or a log, so set-up and load must cope with null for both.
        SimulatedAdverts ads(&stage, nullptr, nullptr);
        ads.subscribe([&](AdEvent, AdType) { ++calls; });
        ads.interstitialSetUp("unit");
        ads.interstitialLoad();
    }
    // Runs past the moment the answer was due. The timer must notice that its service is gone
    // instead of reaching into the destroyed object.
    stage.runFor(2 * SimulatedAdverts::kLoadDelayMs);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace qv::platform
