// Every scenario under tests/scenarios, played with --record, gives a recording that replays
// on a fresh store to the same screen, inventory and record: a new scenario is covered by
// adding its file. Both runs go through the program, with the options it takes from the
// scenario's `# args:` line and writes into the recording's.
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

std::vector<std::string> scenarioNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(QV_SCENARIOS_DIR))
        if (e.path().extension() == ".play") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    int code = -1;
    std::string err;
};

Outcome quarvel(const std::string& args, const fs::path& dir) {
    const fs::path err = dir / "err.txt";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + std::string(QV_QUARVEL_BIN) +
                            " --content " + QV_CONTENT_DIR + " " + args + " >/dev/null 2>" + err.string();
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(err)};
}

struct RecordEveryScenario : ::testing::TestWithParam<std::string> {
    fs::path dir = fs::path(::testing::TempDir()) / ("quarvel-rec-" + std::to_string(::getpid()) + "-" + GetParam());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(RecordEveryScenario, ReplaysToTheSameState) {
    const fs::path scenario = fs::path(QV_SCENARIOS_DIR) / (GetParam() + ".play"), recording = dir / "recorded.play";
    Outcome played = quarvel("--headless --script " + scenario.string() + " --store " + (dir / "played.db").string() +
                         " --fresh-store --record " + recording.string(), dir);
    ASSERT_EQ(played.code, 0) << played.err;
    Outcome replayed = quarvel("--headless --script " + recording.string() + " --store " + (dir / "replayed.db").string() +
                           " --fresh-store", dir);
    EXPECT_EQ(replayed.code, 0) << replayed.err << "\n" << slurp(recording);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, RecordEveryScenario, ::testing::ValuesIn(scenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
