// The quarvel program's own failures: each is one line on stderr with its exit code, and
// none needs a display or the content to be found.
#include <gtest/gtest.h>
#include <sys/wait.h>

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

Outcome quarvel(const std::string& args) {
    fs::path dir = fs::path(::testing::TempDir());
    fs::path out = dir / "quarvel_cli.out", err = dir / "quarvel_cli.err";
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + std::string(QV_QUARVEL_BIN) + " " + args +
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

std::string writeScript(const std::string& name, const std::string& text) {
    fs::path p = fs::path(::testing::TempDir()) / name;
    std::ofstream(p) << text;
    return p.string();
}

TEST(QuarvelCommand, FailsInOneLineWithItsExitCode) {
    std::string bad = writeScript("cli_bad.play", "wait 10\nexpect lamp frame x\n");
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
