// Every test process keeps its temporary files in a folder of its own, removed when its tests
// end, so that runs leave nothing behind in the machine's temporary folder. GoogleTest's
// TempDir() reads TEST_TMPDIR, and child processes inherit it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class ScratchFolder : public ::testing::Environment {
public:
    void SetUp() override {
        const char* base = std::getenv("TMPDIR");
        folder_ = fs::path(base && *base ? base : "/tmp") / ("quarvel-tests-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        ::setenv("TEST_TMPDIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

private:
    fs::path folder_;
};

[[maybe_unused]] ::testing::Environment* const kScratch = ::testing::AddGlobalTestEnvironment(new ScratchFolder);

}  // namespace
