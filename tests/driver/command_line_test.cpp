// The quarvel program's own failures: each is one line on stderr with its exit code, and
// none needs a display or the content to be found.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out, err;
};

// Runs the program with `args`, and with `env` ("-u NAME NAME=value ...") changing its environment.
Outcome quarvel(const std::string& args, const std::string& env = "") {
    fs::path dir = fs::path(::testing::TempDir());
    // ctest runs the tests of this file side by side, each in a process of its own.
    const std::string own = std::to_string(::getpid());
    fs::path out = dir / ("quarvel_cli" + own + ".out"), err = dir / ("quarvel_cli" + own + ".err");
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + env + " SDL_AUDIODRIVER=dummy " + std::string(QV_QUARVEL_BIN) + " " + args +
                      " >" + out.string() + " 2>" + err.string();
    int status = std::system(cmd.c_str());
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
}

// A name of this process's own in the temporary folder: other test processes run beside it.
fs::path scratch(const std::string& name) { return fs::path(::testing::TempDir()) / (std::to_string(::getpid()) + "-" + name); }

std::string writeScript(const std::string& name, const std::string& text) {
    fs::path p = scratch(name);
    std::ofstream(p) << text;
    return p.string();
}

TEST(QuarvelCommand, FailsInOneLineWithItsExitCode) {
    std::string bad = writeScript("cli_bad.play", "wait 10\nexpect /lamp frame x\n");
    struct Case {
        std::string args;
        int code;
        std::string err;
    };
    const Case cases[] = {
        {"", 1, "quarvel: no display found; run a script headless with: quarvel --headless --script FILE\n"},
        {"--headless --script " + bad, 1, bad + ": line 2: bad number 'x' for a frame number (a whole number, 0 or more)\n"},
        {"--headless --script /no/such.play", 2, "/no/such.play: cannot read the script /no/such.play\n"},
        {"--headless --script " + writeScript("cli_ok.play", "wait 10\n") + " --content /no/such/folder", 2,
         "quarvel: /no/such/folder/clips: content folder has no clips/ folder\n"},
        {"--os windows", 2, "quarvel: --os takes android or linux, not windows\n"},
        {"--headless", 2, "quarvel: --headless needs --script FILE\n"},
        {"--banner-height 0", 2, "quarvel: --banner-height takes a whole number of stage pixels from 1 to 240, not 0\n"},
        {"--banner-height 5x", 2, "quarvel: --banner-height takes a whole number of stage pixels from 1 to 240, not 5x\n"},
        {"--check-touch-targets", 2, "quarvel: --check-touch-targets is for --headless\n"},
        // Not a script at all: a folder reads as nothing, a device without end as endless.
        {"--headless --script " + ::testing::TempDir(), 2, ::testing::TempDir() + ": cannot read the script"},
        {"--headless --script /dev/zero", 1, "/dev/zero: line 1: the line is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = quarvel(c.args);
        EXPECT_EQ(r.code, c.code);
        // Usage errors add the usage line after the message.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(QuarvelCommand, HelpListsEveryOptionOnALineOfItsOwn) {
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        Outcome r = quarvel(flag);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.err.empty()) << r.err;
        for (const char* option : {"--headless", "--script FILE", "--phone-keys", "--store PATH", "--fresh-store",
                                   "--os android|linux", "--content DIR", "--record FILE.play", "--gallery DIR", "--help, -h"}) {
            size_t at = r.out.find("\n  " + std::string(option) + " ");
            ASSERT_NE(at, std::string::npos) << option << "\n" << r.out;
            size_t end = r.out.find('\n', at + 1);
            EXPECT_GT(end - at, std::string(option).size() + 20) << "no words for " << option;  // its own line, with its use
        }
    }
}

// A store or recording path that cannot be written is refused at once, saying first what is in
// the way; one that can is used, its folders made as needed.
TEST(QuarvelCommand, RefusesAStoreOrRecordingPathThatCannotBeWrittenBeforeThePlay) {
    const fs::path dir = scratch("quarvel_paths");
    fs::remove_all(dir);
    fs::create_directories(dir / "a_folder");
    const std::string file = (dir / "a_file").string(), folder = (dir / "a_folder").string();
    std::ofstream(file) << "not a folder";
    const std::string ok = writeScript("cli_paths.play", "wait 10\n");
    struct Case {
        std::string args;
        int code;
        std::string err;     // the start of stderr
        std::string made;    // a file the run leaves
    };
    const Case cases[] = {
        {"--store " + file + "/x.db", 2, "quarvel: " + file + " is not a folder, so --store " + file + "/x.db cannot be written\n", ""},
        {"--store " + file + "/deeper/x.db", 2, "quarvel: " + file + " is not a folder, so --store", ""},
        {"--store " + folder, 2, "quarvel: " + folder + " is a folder, so --store " + folder + " cannot be written\n", ""},
        {"--store " + folder + "/", 2, "quarvel: " + folder + "/ names a folder, not a file, so --store", ""},
        {"--record " + file + "/r.play", 2, "quarvel: " + file + " is not a folder, so --record " + file + "/r.play cannot be written\n", ""},
        {"--record " + folder, 2, "quarvel: " + folder + " is a folder, so --record " + folder + " cannot be written\n", ""},
        {"--store " + (dir / "new/deeper/x.db").string(), 0, "", ""},
        {"--store " + (dir / "s.db").string() + " --record " + (dir / "new2/r.play").string(), 0, "", (dir / "new2/r.play").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Refused before the play: the script would run a long while.
        Outcome r = quarvel("--headless --script " + ok + " --content " + QV_CONTENT_DIR + " " + c.args);
        EXPECT_EQ(r.code, c.code);
        if (c.err.empty()) {
            EXPECT_TRUE(r.err.empty()) << r.err;
        } else {
            EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        }
        EXPECT_EQ(r.err.find('\n'), r.err.empty() ? std::string::npos : r.err.size() - 1) << "one line: " << r.err;
        if (!c.made.empty()) {
            EXPECT_TRUE(fs::exists(c.made)) << c.made;
        }
    }
}

// Run directly, a script gets the options of its first line; the command line's win.
TEST(QuarvelCommand, AScriptsArgsLineGivesOptionsTheCommandLineOverrides) {
    const fs::path dir = scratch("quarvel_args");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string own = (dir / "own.db").string(), given = (dir / "given.db").string();
    // The game writes its store when it goes to the background in a room.
    const std::string script = writeScript("cli_args.play", "# args: --os linux --store " + own + "\n"
        "wait 8100\ntap /play_btn\nwait 800\ntap /next_btn\nwait 100\nbackground\nwait 100\nexpect store lastFrame 4\n");
    const std::string content = std::string(" --content ") + QV_CONTENT_DIR;
    Outcome r = quarvel("--headless --script " + script + content);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(own));
    fs::remove(own);
    r = quarvel("--headless --script " + script + content + " --store " + given);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(given));
    EXPECT_FALSE(fs::exists(own));

    const std::string bad = writeScript("cli_args_bad.play", "# args: --record x.play\nwait 10\n");
    r = quarvel("--headless --script " + bad + content);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, bad + ": line 1: # args: --record is given on the command line, not in '# args:'\n");
}

// Without --store a headless run keeps its game in a temporary folder of its own and removes
// it: the player's saved game (under HOME) is never read or written.
TEST(QuarvelCommand, AHeadlessRunWithoutAStoreLeavesHomeAndTheTemporaryFolderEmpty) {
    const fs::path home = scratch("quarvel_home"), tmp = scratch("quarvel_tmp");
    fs::remove_all(home);
    fs::remove_all(tmp);
    fs::create_directories(home);
    fs::create_directories(tmp);
    const std::string script = writeScript("cli_home.play",
        "wait 8100\ntap /play_btn\nwait 800\ntap /next_btn\nwait 100\nbackground\nwait 100\n"
        "expect store lastFrame 4\nrestart\nwait 8100\nexpect /loadbtn hand yes\n");
    Outcome r = quarvel("--headless --script " + script + " --content " + QV_CONTENT_DIR,
                        "-u XDG_DATA_HOME HOME=" + home.string() + " TMPDIR=" + tmp.string());
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string said = "quarvel: no --store given: this run keeps its game in " + tmp.string() + "/quarvel-store-";
    EXPECT_EQ(r.err.substr(0, said.size()), said);
    EXPECT_NE(r.err.find(", removed at the end\n"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(fs::is_empty(home)) << fs::directory_iterator(home)->path();
    EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
}

// In the window, a machine without a sound device gets the game's own line about it and no
// errors of the sound libraries (the window runs on SDL's dummy video driver here, and the
// sound driver is the game's choice, as on a player's machine).
TEST(QuarvelCommand, TheWindowSaysOnlyItsOwnLinesAboutSound) {
    fs::path dir = fs::path(::testing::TempDir());
    fs::path err = dir / "quarvel_window.err";
    // Under the leak checker, a system library's own leak is not the game's.
    std::string cmd = "env -u SDL_AUDIODRIVER DISPLAY=:0 SDL_VIDEODRIVER=dummy QUARVEL_EXIT_AFTER_FIRST_FRAME=1 "
                      "LSAN_OPTIONS=print_suppressions=0:suppressions=" + std::string(QV_TEST_FIXTURES) + "/lsan_system_libs.supp " +
                      std::string(QV_QUARVEL_BIN) + " --content " + QV_CONTENT_DIR + " --fresh-store --store " +
                      (dir / "quarvel_window.db").string() + " >/dev/null 2>" + err.string();
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(err);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        EXPECT_EQ(line.rfind("quarvel: ", 0), 0u) << line;
    }
    EXPECT_GE(lines, 1);  // the first-frame line at least
}

}  // namespace
