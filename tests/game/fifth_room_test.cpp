// A fifth room is one folder (tests/rooms/room_five) and one row of the room table: with the
// root given a fifth room frame in the content, the player walks into it from room four,
// opens its close-up, takes what it offers and walks back and in again; the store names the
// new room, and Continue accepts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../play/play_fixture.h"
#include "../rooms/room_five/room_five.h"
#include "game/rooms.h"
#include "platform/common/sqlite_store.h"
#include "state/save_record.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The root with one more room frame, "f4", after "f3": the frames after it move on by one,
// what stands on every room screen stands on the new one too, and it has a room holder of its own.
void addRoomFrame(json& root) {
    const int last = root["labels"]["f3"].get<int>();
    root["frames"] = root["frames"].get<int>() + 1;
    for (auto& [label, frame] : root["labels"].items())
        if (frame.get<int>() > last) frame = frame.get<int>() + 1;
    root["labels"]["f4"] = last + 1;
    json children = json::array();
    for (json c : root["children"]) {
        if (!c.contains("frames")) {
            children.push_back(c);
            continue;
        }
        int from = c["frames"][0].get<int>(), to = c["frames"][1].get<int>();
        const bool ownRoomFrame = from == last && to == last;
        if (from > last) ++from;
        if (to > last || (to == last && from < last)) ++to;
        c["frames"] = {from, to};
        children.push_back(c);
        if (ownRoomFrame) {
            c["frames"] = {last + 1, last + 1};
            children.push_back(c);
        }
    }
    root["children"] = children;
}

ContentLibrary contentWithFifthRoom() {
    ContentLibrary lib(QV_CONTENT_DIR);
    for (const auto& entry : fs::directory_iterator(fs::path(QV_CONTENT_DIR) / "clips")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        json clips = json::parse(text.str());
        if (clips["classes"].contains("Ads")) addRoomFrame(clips["classes"]["Ads"]);
        lib.addJson(clips.dump(), "clips/" + entry.path().filename().string());
    }
    const std::string fixture = std::string(QV_TEST_FIXTURES) + "/room_five";
    lib.addClipsFolder(fixture + "/clips", fixture);
    lib.validate();
    return lib;
}

struct FifthRoom : PlayFixture {
    FifthRoom() : PlayFixture(contentWithFifthRoom()) {}

    void SetUp() override {
        PlayFixture::SetUp();
        std::vector<RoomPlace> rooms = roomTable();
        rooms.push_back({"f4", 8, "FxRoomFive", &MyVar::water_taken, bindRoomFive});
        bindRooms(stage, ads->play(), rooms);
        startInRoomOne();
    }
};

TEST_F(FifthRoom, IsWalkedIntoFromRoomFourPlayedAndLeftAgain) {
    run("set screen f3\n"
        "tap /Right_btn\n"
        "expect screen f4\n"
        "expect var pframe f4\n"
        "expect /Left_btn visible yes\n"
        "expect /Right_btn visible no\n"
        "tap /holder/dor/m1\n"
        "wait 20\n"
        "expect /holder/dor/m1 frame 2\n"
        "tap /holder/dor/m1/sk\n"
        "wait 500\n"
        "expect inventory 41\n"
        "tap /holder/Down_btn\n"
        "expect /holder/dor/m1 hand no\n"
        // The last room: its right arrow leads nowhere, whatever its flag.
        "expect /Right_btn visible no\n"
        "tap /Left_btn\n"
        "expect screen f3\n"
        "tap /Right_btn\n"
        "expect screen f4\n"
        "expect /holder/dor/m1 hand no\n");
    // The saved game names the fifth room, and Continue takes it; without its row it would not.
    ASSERT_EQ(ads->var.lastFrame, 8);
    platform::SqliteStore store(storePath);
    std::string why;
    EXPECT_TRUE(canContinue(store, ads->play().navigation.frames(), &why)) << why;
    EXPECT_FALSE(canContinue(store, roomFrames()));
}

TEST_F(FifthRoom, TheFinalScreenFollowsItsLabelToItsNewFrame) {
    run("set screen finalpages\n"
        "expect screen finalpages\n"
        "expect /again_btn hand yes\n");
    EXPECT_EQ(ads->root().currentFrame(), 9);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The room table is held against the content where it is bound: a room whose label is not on
// its frame, or whose clip is not defined, stops start-up naming it.
TEST(RoomTable, ARoomLabelOffItsFrameOrAMissingRoomClipIsNamed) {
    struct Case { const char* labels; const char* rooms; const char* named; };
    const Case cases[] = {
        {R"({"main": 4, "f1": 5, "f2": 6, "f3": 7})", R"("Symbol9_89", "Symbol11_429", "Symbol54_563", "Symbol101_723")", ""},
        {R"({"main": 4, "f1": 5, "f2": 7, "f3": 6})", R"("Symbol9_89", "Symbol11_429", "Symbol54_563", "Symbol101_723")", "\"f2\""},
        {R"({"main": 4, "f1": 5, "f2": 6})", R"("Symbol9_89", "Symbol11_429", "Symbol54_563", "Symbol101_723")", "\"f3\""},
        {R"({"main": 4, "f1": 5, "f2": 6, "f3": 7})", R"("Symbol9_89", "Symbol11_429", "Symbol54_563")", "Symbol101_723"},
    };
    for (const Case& c : cases) {
        ContentLibrary content;
        json rooms = json::parse(std::string("[") + c.rooms + "]");
        json clips = {{"classes", {{"Ads", {{"frames", 8}, {"labels", json::parse(c.labels)}}}}}};
        for (const json& r : rooms) clips["classes"][r.get<std::string>()] = {{"frames", 1}};
        content.addJson(clips.dump(), "clips/shell.json");
        if (!*c.named) {
            EXPECT_NO_THROW(checkRooms(content, roomTable()));
            continue;
        }
        try {
            checkRooms(content, roomTable());
            ADD_FAILURE() << "no error for " << c.named;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qv::test
