// Saving after every step of progress: each step is on the device by the end of its tick, in
// one save; time passing, selections and the menu save nothing; a change made half-way
// through an input-off stretch waits for its end; a failing store is not hammered.
#include <sstream>

#include "../play/play_fixture.h"
#include "game/rooms.h"
#include "state/save_record.h"

namespace qv::test {
namespace {

// The game's store, counting the writes that reach the device; with `fail` set every write
// fails and the device keeps what it had.
class CountingStore : public platform::Store {
public:
    CountingStore(const std::string& path, int& flushes, const bool& fail) : inner_(path), flushes_(flushes), fail_(fail) {}
    std::optional<platform::StoreValue> get(const std::string& key) const override { return inner_.get(key); }
    void set(const std::string& key, platform::StoreValue value) override { inner_.set(key, std::move(value)); }
    size_t size() const override { return inner_.size(); }
    bool clear() override { return inner_.clear(); }
    bool canClear() const override { return inner_.canClear(); }
    bool flush() override {
        ++flushes_;
        return !fail_ && inner_.flush();
    }
    std::string lastError() const override { return fail_ ? "the device refused the write" : inner_.lastError(); }

private:
    platform::SqliteStore inner_;
    int& flushes_;
    const bool& fail_;
};

struct Autosave : PlayFixture {
    int flushes = 0;
    bool failWrites = false;

    void SetUp() override {
        PlayFixture::SetUp();
        ads.reset();
        host.platform.openStore = [this](const std::string&) {
            return std::make_unique<CountingStore>(storePath, flushes, failWrites);
        };
        ads = std::make_unique<Ads>(stage, host.platform, Settings::load(QV_CONTENT_DIR));
        ads->play().navigation.setRooms(roomTable());
        bindRooms(stage, ads->play());
        ads->start();
        ads->registerHooks(hooks);
    }

    // A stored field of the game as it is on the device, in its text form; "" if none.
    std::string stored(const std::string& name) {
        platform::SqliteStore device(storePath);
        LoadResult r = readGame(device, roomFrames());
        if (!r.ok()) return "(unreadable: " + r.error + ")";
        if (const MyVar::FieldInfo* f = MyVar::field(name)) return f->get(r.game->var);
        if (const RootRecord::FieldInfo* f = RootRecord::field(name)) return f->get(r.game->root);
        return "(no field " + name + ")";
    }

    // Where the progress on the device differs from the live game's, or "".
    std::string deviceBehind() {
        platform::SqliteStore device(storePath);
        LoadResult r = readGame(device, roomFrames());
        if (!r.ok()) return r.error;
        std::string diff;
        for (const auto& f : MyVar::fields())
            if (f.stored && std::string(f.name) != "HitClip" && f.get(r.game->var) != f.get(ads->var))
                diff += std::string(" ") + f.name + " stored " + f.get(r.game->var) + ", live " + f.get(ads->var);
        if (r.game->root.array != ads->array) diff += " the inventory";
        return diff;
    }
};

TEST_F(Autosave, EachStepIsOnTheDeviceByTheEndOfItsTickInOneSave) {
    struct Step {
        const char* what;
        const char* script;
        const char* field;  // a stored field that the step changes, or null
        const char* value;
        int saves;
    };
    const Step steps[] = {
        {"the menu and the instruction page", "wait 8100\ntap /play_btn\nwait 800", nullptr, nullptr, 0},
        {"entering room one", "tap /next_btn", "lastFrame", "4", 1},
        // The press sets the flag and lists the item, then the flight runs with input off.
        {"taking wood piece 8", "press /holder/dor/sk2", "array", "10", 1},
        {"the flight ending", "release\nwait 500", nullptr, nullptr, 0},
        {"opening the shelf", "tap /holder/dor/m6\nwait 100", "TopCount", "6", 1},
        {"taking a piece from it", "tap @Symbol159_207/sk\nwait 500", "wood_taken9", "true", 1},
        {"closing it", "tap /holder/Down_btn", "TopCount", "0", 1},
        {"the clock running", "wait 3000", nullptr, nullptr, 0},
        {"opening the board", "tap /holder/dor/m3\nwait 100", "TopCount", "3", 1},
        {"taking the blue flower", "tap @Symbol48_95/sk\nwait 500", "blue_taken", "true", 1},
        {"taking wood piece 1", "tap @Symbol48_95/sk1\nwait 500", "wood_taken1", "true", 1},
        {"selecting a piece", "select 10", nullptr, nullptr, 0},
        {"using it on the board", "tap @Symbol48_95/w1", "wood_hitted8", "true", 1},
        {"going to the background", "background\nforeground", nullptr, nullptr, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int before = flushes;
        run(s.script);
        EXPECT_EQ(flushes - before, s.saves);
        if (s.field) {
            EXPECT_EQ(stored(s.field), s.value);
        }
        EXPECT_EQ(deviceBehind(), "");
    }
    EXPECT_EQ(stored("array"), "7 1 11");  // piece 8 (item 10) went into the board
}

TEST_F(Autosave, AChangeHalfWayThroughAnInputOffStretchWaitsForItsEnd) {
    run("wait 8100\ntap /play_btn\nwait 800\ntap /next_btn");
    ads->DisabledFunc();  // an animation runs with input off
    stage.runFor(Stage::kFrameMs);
    const int before = flushes;
    ads->var.lotus_hitted = true;  // one of its frames writes the record
    stage.runFor(10 * Stage::kFrameMs);
    EXPECT_EQ(flushes, before);
    EXPECT_EQ(stored("lotus_hitted"), "false");
    ads->EnabledFunc();  // its last frame switches input on
    stage.runFor(Stage::kFrameMs);
    EXPECT_EQ(flushes, before + 1);
    EXPECT_EQ(stored("lotus_hitted"), "true");
}

// The full play of room one: after every command that leaves input on, the device holds the
// live game's progress, and the whole play makes one save per step of progress.
TEST_F(Autosave, AFullPlayOfRoomOneIsOnTheDeviceAfterEveryStep) {
    auto script = driver::ScriptParser::parseFile(std::string(QV_TEST_FIXTURES) + "/../scenarios/room_one_full_play.play");
    run("wait 700");  // the script waits for the loader as it runs with adverts; here there are none
    for (const auto& c : script) {
        run(c.text);
        if (ads->once && ads->inputOn()) {
            ASSERT_EQ(deviceBehind(), "") << "after line " << c.line << ": " << c.text;
        }
    }
    // Entering room one and room two (2), wood piece 8 in the room (1), the shelf opened,
    // its four pieces taken and closed (6), the bed opened, its two pieces taken and closed
    // (4), the board opened, the blue flower, piece 1 and piece 7 taken (4), nine pieces used
    // (9) and the board closing itself once complete (1).
    EXPECT_EQ(flushes, 27);
    std::cout << "[ saves    ] a full play of room one makes " << flushes << " saves\n";
}

TEST_F(Autosave, AFailingStoreIsTriedAgainAtTheNextChangeNotAtEveryTick) {
    run("wait 8100\ntap /play_btn\nwait 800\ntap /next_btn");
    failWrites = true;
    const int before = flushes;
    run("tap /holder/dor/sk2\nwait 2000");
    EXPECT_EQ(flushes, before + 1);
    failWrites = false;
    // The first failure tells the player once that progress cannot be kept.
    run("tap /storeNotice/okBtn\ntap /holder/dor/m6\nwait 100");
    EXPECT_EQ(flushes, before + 2);
    EXPECT_EQ(stored("wood_taken8"), "true");  // the retry wrote what the failed save had
}

}  // namespace
}  // namespace qv::test
