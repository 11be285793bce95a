// SdlAudio on SDL's dummy sound driver, and the operating system's network interfaces.
#include "platform/common/sdl_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/common/os_network.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

// Writes a mono 16-bit PCM WAV of a tone.
void writeTone(const std::string& path, int rate, int ms) {
    int samples = rate * ms / 1000;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (int i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        oldDriver_ = old ? old : "";
        hadDriver_ = old != nullptr;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = fs::temp_directory_path() / ("qv_sdl_audio_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        writeTone((dir_ / "tone.wav").string(), 22050, 500);
    }
    void TearDown() override {
        if (hadDriver_) setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::string oldDriver_;
    bool hadDriver_ = false;
};

// Two sounds on their own channels both play until stopAll, and then neither does.
void expectBothPlayUntilStopAll(SdlAudio& audio, int a, int b) {
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio.playing(a));
    EXPECT_TRUE(audio.playing(b));
    audio.stopAll();
    EXPECT_FALSE(audio.playing(a));
    EXPECT_FALSE(audio.playing(b));
}

TEST_F(SdlAudioTest, PlaysFromAPositionAndStops) {
    SdlAudio audio(dir_.string());
    ASSERT_TRUE(audio.available());
    // Looping "forever" keeps the channel busy however slowly the test runs.
    int whole = audio.play("tone", 0, INT_MAX);
    ASSERT_GE(whole, 0);
    int later = audio.play("tone", 250, INT_MAX);
    ASSERT_GE(later, 0);
    expectBothPlayUntilStopAll(audio, whole, later);
}

TEST_F(SdlAudioTest, NothingPlaysForAMissingAssetOrPastTheEnd) {
    SdlAudio audio(dir_.string());
    ASSERT_TRUE(audio.available());
    EXPECT_EQ(audio.play("no_such_sound", 0, 0), -1);
    EXPECT_EQ(audio.play("no_such_sound", 0, 0), -1);
    EXPECT_EQ(audio.play("tone", 600, 0), -1);   // the tone lasts 500 ms
    EXPECT_FALSE(audio.playing(-1));
}

// A long sound (the music) is streamed from its file: it plays beside the short ones, from a
// position too, and stops with them; past its end nothing plays.
TEST_F(SdlAudioTest, StreamsALongSoundBesideTheShortOnes) {
    const int rate = 22050, ms = 13000;  // 16-bit mono: past the streaming size
    writeTone((dir_ / "long.wav").string(), rate, ms);
    ASSERT_GE(fs::file_size(dir_ / "long.wav"), SdlAudio::kStreamBytes);
    SdlAudio audio(dir_.string());
    ASSERT_TRUE(audio.available());
    int music = audio.play("long", 0, INT_MAX);
    EXPECT_EQ(music, SdlAudio::kStreamChannel);
    int effect = audio.play("tone", 0, INT_MAX);
    ASSERT_GE(effect, 0);
    expectBothPlayUntilStopAll(audio, music, effect);

    EXPECT_EQ(audio.play("long", 6000, 0), SdlAudio::kStreamChannel);
    EXPECT_TRUE(audio.playing(SdlAudio::kStreamChannel));
    EXPECT_EQ(audio.play("long", ms + 1000, 0), -1);
    EXPECT_FALSE(audio.playing(SdlAudio::kStreamChannel));
}

TEST_F(SdlAudioTest, WithoutASoundDeviceEveryCallIsSilent) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    SdlAudio audio(dir_.string());
    EXPECT_FALSE(audio.available());
    EXPECT_EQ(audio.play("tone", 0, 0), -1);
    audio.stopAll();
    EXPECT_FALSE(audio.playing(0));
}

TEST(OsNetwork, ListsTheLoopbackAsInactive) {
    OsNetwork net;
    auto list = net.interfaces();
    auto lo = std::find_if(list.begin(), list.end(), [](const NetworkInterface& n) { return n.name == "lo"; });
    ASSERT_NE(lo, list.end());
    EXPECT_FALSE(lo->active);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const NetworkInterface& n) { return n.name == "lo"; }), 1);
}

TEST(OsNetwork, PollReportsOnlyChangesOfTheActiveSet) {
    std::vector<NetworkInterface> now = {{"lo", false}, {"eth0", true}};
    OsNetwork net([&] { return now; });
    int changes = 0;
    net.onChange([&] { ++changes; });

    EXPECT_FALSE(net.poll());                      // as at construction
    now = {{"lo", false}, {"eth0", true}, {"wlan0", false}};
    EXPECT_FALSE(net.poll());                      // an inactive interface appeared
    now = {{"lo", false}, {"eth0", false}, {"wlan0", false}};
    EXPECT_TRUE(net.poll());                       // eth0 went down
    now = {{"lo", false}, {"eth0", false}, {"wlan0", true}};
    EXPECT_TRUE(net.poll());                       // another one came up
    EXPECT_FALSE(net.poll());
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace qv::platform
