// Progress survives a kill: the game runs headless in a child process, is killed with SIGKILL
// (no background, no exit, no destructor runs), and a new run on the same store continues it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "driver/headless_app.h"
#include "engine/content.h"
#include "platform/common/sqlite_store.h"
#include "room_one_player.h"
#include "state/my_var.h"

extern char** environ;

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the child prints once it has played the part of the script it was given.
constexpr const char* kMarker = "dump /Exitbgshow";
// Keeps the child alive until it is killed, at the virtual moment of the marker: the parent
// stops reading at the marker, so these dumps (about 115 bytes each, 230 KB in all) fill the
// pipe and block the child before its clock moves on; a timer due a few ms later (a close-up
// opening) must not fire and save while a loaded machine is slow to deliver the kill. A day
// of waits follows in case the pipe takes them all.
const std::string kIdle = [] {
    std::string s;
    for (int i = 0; i < 2000; ++i) s += std::string(kMarker) + "\n";
    for (int h = 0; h < 24; ++h) s += (h ? "\n" : "") + std::string("wait 3600000");
    return s;
}();
// Under the sanitizers every run is several times slower: fewer kills there, all of them
// in the normal build.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

const ContentLibrary& content() {
    static const ContentLibrary lib = ContentLibrary::load(QV_CONTENT_DIR);
    return lib;
}

std::string tempPath(const std::string& name) {
    return (fs::path(::testing::TempDir()) / ("quarvel-kill-" + std::to_string(::getpid()) + "-" + name)).string();
}

void removeStore(const std::string& path) {
    std::error_code ec;
    for (const char* side : {"", "-journal", "-wal", "-shm"}) fs::remove(path + side, ec);
}

// The game headless in a child process, playing a script on `store`; its output comes
// through a pipe.
class ChildGame {
public:
    ChildGame(const std::string& script, const std::string& store) {
        scriptPath_ = store + ".play";
        std::ofstream(scriptPath_) << script;
        errPath_ = store + ".err";
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> args = {QV_QUARVEL_BIN, "--headless", "--script", scriptPath_, "--store", store,
                                         "--content", QV_CONTENT_DIR, "--os", "linux"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~ChildGame() {
        if (pid_ > 0) killNow();
        ::close(out_);
        std::error_code ec;
        fs::remove(scriptPath_, ec);
        fs::remove(errPath_, ec);
    }

    bool started() const { return pid_ > 0; }

    // Reads the child's output until `marker` appears; false if the child ended first.
    bool waitFor(const std::string& marker) {
        char buf[4096];
        while (output_.find(marker) == std::string::npos) {
            ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0) return false;
            output_.append(buf, static_cast<size_t>(n));
        }
        return true;
    }

    // SIGKILL, and the child reaped; true if it died of it (and had not ended by itself).
    bool killNow() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // What the child said, for a failure message.
    std::string said() const {
        std::ifstream err(errPath_);
        std::stringstream s;
        s << err.rdbuf();
        return "stdout: " + output_.substr(0, 400) + "\nstderr: " + s.str();
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string scriptPath_, errPath_, output_;
};

// A new run of the game on the store, in this process, as a player finds it at start-up.
struct NextRun {
    explicit NextRun(const std::string& store) : app(content(), {store, false, "linux"}), target(app.start()), player(target) {}

    // The stored fields of the record (HitClip aside: Continue derives it) and the inventory.
    std::string progress() const {
        std::string out;
        for (const auto& f : MyVar::fields())
            if (f.stored && std::string(f.name) != "HitClip")
                out += std::string(f.name) + "=" + target.hooks->fields.at(f.name).get() + " ";
        return out + "array=" + target.hooks->fields.at("array").get();
    }
    bool inputOn() const { return target.stage->root()->touchable() && target.stage->root()->childrenTouchable(); }
    bool inGame() const { return target.hooks->fields.at("once").get() == "true"; }

    driver::HeadlessApp app;
    driver::Target target;
    RoomOnePlayer player;
};

std::string run(driver::Target& t, const std::string& script) {
    std::ostringstream out;
    platform::CallLog log;
    driver::Driver d(t, log, out);
    auto r = d.run(driver::ScriptParser::parse(script));
    return r.ok ? "" : r.message;
}

TEST(Kill, AGameKilledRightAfterTakingAndUsingAnItemContinuesWithBoth) {
    const std::string store = tempPath("at-once.db");
    removeStore(store);
    {
        ChildGame child(
            "wait 8100\ntap /play_btn\nwait 800\ntap /next_btn\n"
            "tap /holder/dor/sk2\nwait 500\n"  // takes wood piece 8 (item 10)
            "tap /holder/dor/m3\nwait 100\ntap @Symbol48_95/sk\nwait 500\ntap @Symbol48_95/sk1\nwait 500\n"
            "select 10\ntap @Symbol48_95/w1\n"  // uses it on the board
            + std::string(kMarker) + "\n" + kIdle + "\n",
            store);
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.waitFor(kMarker)) << child.said();
        ASSERT_TRUE(child.killNow()) << child.said();
    }
    NextRun next(store);
    ASSERT_EQ(next.player.begin(), "");
    EXPECT_TRUE(next.player.continued);
    EXPECT_EQ(run(next.target,
                  "expect screen main\nexpect var wood_taken8 true\nexpect var wood_hitted8 true\n"
                  "expect inventory 7 1\nexpect var TopCount 3\nexpect @Symbol48_95/b8 frame 2"),
              "");
    EXPECT_EQ(next.player.playOn(), "");
    removeStore(store);
}

// The full play of room one cut at a random moment: after a random command, or part-way
// through a random wait (inside a flight or an animation). The lines are the scenario's.
struct Cut {
    std::string script;  // what the child plays before the marker
    std::string where;
};

Cut cutAt(const std::vector<driver::Command>& play, std::mt19937& rng) {
    // The scenario waits for the loader as it runs with adverts; the child runs without.
    std::string script = "wait 700\n";
    const size_t at = std::uniform_int_distribution<size_t>(0, play.size() - 1)(rng);
    for (size_t i = 0; i < at; ++i) script += play[i].text + "\n";
    const driver::Command& c = play[at];
    if (c.op == driver::Op::Wait && c.number > 1) {
        const long part = std::uniform_int_distribution<long>(1, c.number - 1)(rng);
        return {script + "wait " + std::to_string(part) + "\n", "line " + std::to_string(c.line) + ", " + std::to_string(part) + " ms into " + c.text};
    }
    return {script + c.text + "\n", "just after line " + std::to_string(c.line) + ": " + c.text};
}

TEST(Kill, GamesKilledAtRandomMomentsOfRoomOneContinueWithEveryStepAndPlayOn) {
    const auto play = driver::ScriptParser::parseFile(std::string(QV_TEST_FIXTURES) + "/../scenarios/room_one_full_play.play");
    const unsigned seed = 20261224;
    std::mt19937 rng(seed);
    const std::string store = tempPath("random.db"), replayStore = tempPath("replay.db");
    std::string full = "wait 700\n";
    for (const auto& c : play) full += c.text + "\n";

    // How long a child takes to play the whole of it, for the kills at random real moments.
    std::chrono::microseconds whole{};
    {
        removeStore(store);
        const auto t0 = Clock::now();
        ChildGame child(full + kMarker + "\n" + kIdle + "\n", store);
        ASSERT_TRUE(child.waitFor(kMarker)) << child.said();
        whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0);
    }

    int continued = 0;
    const int kills = kSanitized ? 12 : 30;
    for (int k = 0; k < kills; ++k) {
        removeStore(store);
        // Two kills in three come at a chosen moment of the play; every third at a random
        // real moment, which may fall inside a write to the store.
        const bool atMoment = k % 3 != 2;
        Cut cut;
        std::chrono::microseconds delay{};
        if (atMoment) {
            cut = cutAt(play, rng);
        } else {
            delay = std::chrono::microseconds(std::uniform_int_distribution<long>(0, whole.count())(rng));
            cut = {full, std::to_string(delay.count()) + " us after the start"};
        }
        SCOPED_TRACE("kill " + std::to_string(k) + " (seed " + std::to_string(seed) + ") " + cut.where);
        {
            ChildGame child(cut.script + kMarker + "\n" + kIdle + "\n", store);
            ASSERT_TRUE(child.started());
            if (atMoment) {
                ASSERT_TRUE(child.waitFor(kMarker)) << child.said();
            } else {
                std::this_thread::sleep_for(delay);
            }
            child.killNow();
        }

        // What the killed game had at that moment, from the same lines played here.
        std::string live;
        bool liveInGame = false;
        if (atMoment) {
            removeStore(replayStore);
            NextRun replay(replayStore);
            ASSERT_EQ(run(replay.target, cut.script), "");
            live = replay.progress();
            liveInGame = replay.inGame();
        }

        const bool saved = platform::SqliteStore(store).size() > 0;
        NextRun next(store);
        ASSERT_EQ(next.player.begin(), "");
        EXPECT_EQ(next.player.continued, saved) << "a store that Continue does not offer, or none that it does";
        if (atMoment) {
            EXPECT_EQ(next.player.continued, liveInGame);
            // Every step the killed game had made is there, and nothing else.
            if (next.player.continued) {
                EXPECT_EQ(next.progress(), live);
            }
        }
        continued += next.player.continued;
        ASSERT_EQ(next.player.playOn(), "");
    }
    removeStore(store);
    removeStore(replayStore);
    // Most kills came during the play, not before the first room.
    EXPECT_GE(continued, kills / 2);
}

}  // namespace
}  // namespace qv::test
