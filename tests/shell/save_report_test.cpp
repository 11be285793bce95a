// Keeping the game on a device that refuses it: the log says when saving starts to fail and
// when it works again (not at every save), says truly whether an earlier save is kept, a
// failed clear is reported, the player is told once in the game, and Continue never brings
// back a game that Play replaced.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../play/play_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

struct SaveReportTest : PlayFixture {
    fs::path dir;

    void SetUp() override {
        PlayFixture::SetUp();
        ads.reset();
        dir = fs::temp_directory_path() / ("quarvel-save-report-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        storePath = (dir / "quarvel.db").string();
        ads = std::make_unique<Ads>(stage, host.platform, Settings::load(QV_CONTENT_DIR));
        ads->play().navigation.setRooms(roomTable());
    }
    void TearDown() override {
        ads.reset();
        allowChanges();
        fs::remove_all(dir);
    }

    // A new life of the game on the same store, up to the menu.
    void relaunch() {
        ads.reset();
        hooks = GameHooks{};
        ads = std::make_unique<Ads>(stage, host.platform, Settings::load(QV_CONTENT_DIR));
        ads->play().navigation.setRooms(roomTable());
        ads->start();
        ads->registerHooks(hooks);
        run("wait 8100\nexpect screen playpage");
    }
    bool continueOffered() { return ads->rootChild("loadbtn")->currentFrame() == 2; }
    void save() { run("background\nforeground"); }

    // Saves fail from now on while deleting the file still works, as on a full disk: the
    // journal's place is taken by a folder that cannot be removed.
    void failSaves() {
        fs::create_directories(storePath + "-journal/held");
    }
    void letSavesWork() { fs::remove_all(storePath + "-journal"); }

    // The store's file can neither be changed nor removed. As root the file is made
    // immutable; otherwise its folder is made read-only.
    bool forbidChanges() {
        if (::geteuid() != 0) return ::chmod(dir.c_str(), 0555) == 0;
        const int fd = ::open(storePath.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags |= FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        immutable_ = ok;
        return ok;
    }
    void allowChanges() {
        ::chmod(dir.c_str(), 0755);
        if (!immutable_) return;
        const int fd = ::open(storePath.c_str(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) ::close(fd);
        immutable_ = false;
    }

private:
    bool immutable_ = false;
};

TEST_F(SaveReportTest, FailingSavesAreSaidOnceAndOnceMoreWhenSavingWorksAgain) {
    startInRoomOne();
    save();
    failSaves();
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 20; ++i) save();
    letSavesWork();
    save();
    save();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(log, "could not save the game"), 1u) << log;
    EXPECT_EQ(count(log, "(the previous save is kept)"), 1u) << log;
    EXPECT_EQ(count(log, "the game is saved again"), 1u) << log;
    EXPECT_LT(log.find("could not save"), log.find("saved again")) << log;
    EXPECT_EQ(count(log, "\n"), 2u) << log;
}

TEST_F(SaveReportTest, AfterPlayTheLineSaysNoEarlierSaveIsKept) {
    startInRoomOne();
    save();
    relaunch();
    ASSERT_TRUE(continueOffered());
    failSaves();
    ::testing::internal::CaptureStderr();
    run("tap /play_btn\nwait 800\ntap /next_btn\nexpect screen main\nbackground\nforeground");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(log, "could not save the game"), 1u) << log;
    EXPECT_EQ(count(log, "(no earlier save is kept)"), 1u) << log;
    EXPECT_EQ(log.find("previous save is kept"), std::string::npos) << log;
}

TEST_F(SaveReportTest, AStoreThatCannotBeChangedNeverResumesAReplacedGame) {
    startInRoomOne();
    save();
    if (!forbidChanges()) GTEST_SKIP() << "this machine cannot make a file unchangeable";
    // The game on the device may be one Play replaced: the menu does not offer it.
    ::testing::internal::CaptureStderr();
    relaunch();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(continueOffered());
    EXPECT_NE(log.find("cannot be continued: the store cannot be changed"), std::string::npos) << log;

    // Play cannot remove it: that is reported, and the player is told once in the game.
    ::testing::internal::CaptureStderr();
    run("tap /play_btn\n"
        "expect /storeNotice visible yes\n"
        "expect /storeNotice text \"Progress cannot be kept\"\n"
        "tap /storeNotice/okBtn\n"
        "expect /storeNotice visible no\n"
        "wait 800\ntap /next_btn\nexpect screen main\n"
        "background\nforeground\nbackground\nforeground\n"
        "expect /storeNotice visible no");
    log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(log, "could not remove the saved game"), 1u) << log;
    EXPECT_EQ(count(log, "\n"), 1u) << "the failed saves after it are not said again: " << log;

    relaunch();
    EXPECT_FALSE(continueOffered());
    allowChanges();
    relaunch();
    EXPECT_TRUE(continueOffered()) << "once the store can be changed, its game is offered again";
}

}  // namespace
}  // namespace qv::test
