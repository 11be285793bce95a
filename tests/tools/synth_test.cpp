// The sound generator: the WAV files it writes, and the sounds it renders — their length,
// level, and above all that the background loop joins its own start without a click.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "synth/sounds.h"
#include "synth/wav_writer.h"

namespace qv::synth {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t readLe(const Bytes& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
    return v;
}

std::string tagAt(const Bytes& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

double peak(const std::vector<float>& s) {
    double p = 0;
    for (float v : s) p = std::max(p, static_cast<double>(std::abs(v)));
    return p;
}

double rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

double dbfs(double level) { return 20.0 * std::log10(level); }

// The value below which the given fraction of the magnitudes lie.
double quantile(std::vector<double> v, double fraction) {
    auto at = v.begin() + static_cast<long>(fraction * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

Sound makeSound(int rate, int channels, std::size_t frames) {
    Sound s;
    s.sampleRate = rate;
    s.channels = channels;
    for (std::size_t i = 0; i < frames * channels; ++i) s.samples.push_back(static_cast<float>(std::sin(0.01 * i)));
    return s;
}

TEST(WavWriter, HeaderFieldsAndSizesAgreeWithTheData) {
    struct Case {
        int rate, channels;
        std::size_t frames;
    };
    for (const Case c : {Case{44100, 1, 0}, Case{44100, 1, 1}, Case{22050, 2, 3}, Case{44100, 2, 1000}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch, " +
                     std::to_string(c.frames) + " frames");
        const Bytes b = encodeWav(makeSound(c.rate, c.channels, c.frames));
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(c.frames * c.channels * 2);
        ASSERT_EQ(b.size(), 44 + dataBytes);
        EXPECT_EQ(tagAt(b, 0), "RIFF");
        EXPECT_EQ(readLe(b, 4, 4), b.size() - 8);
        EXPECT_EQ(tagAt(b, 8), "WAVE");
        EXPECT_EQ(tagAt(b, 12), "fmt ");
        EXPECT_EQ(readLe(b, 16, 4), 16u);
        EXPECT_EQ(readLe(b, 20, 2), 1u);  // PCM
        EXPECT_EQ(readLe(b, 22, 2), static_cast<std::uint32_t>(c.channels));
        EXPECT_EQ(readLe(b, 24, 4), static_cast<std::uint32_t>(c.rate));
        EXPECT_EQ(readLe(b, 28, 4), static_cast<std::uint32_t>(c.rate * c.channels * 2));
        EXPECT_EQ(readLe(b, 32, 2), static_cast<std::uint32_t>(c.channels * 2));
        EXPECT_EQ(readLe(b, 34, 2), 16u);
        EXPECT_EQ(tagAt(b, 36), "data");
        EXPECT_EQ(readLe(b, 40, 4), dataBytes);
    }
}

TEST(WavWriter, SamplesAreRoundedAndClampedInOrder) {
    Sound s;
    s.channels = 2;
    s.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 1e-6f};
    const std::vector<int> expected = {0, 16384, -16384, 32767, -32767, 32767, -32767, 0};
    const Bytes b = encodeWav(s);
    ASSERT_EQ(b.size(), 44 + 2 * expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(static_cast<std::int16_t>(readLe(b, 44 + 2 * i, 2)), expected[i]) << "sample " << i;
}

TEST(WavWriter, RefusesWhatItCannotWrite) {
    Sound ragged;
    ragged.channels = 2;
    ragged.samples = {0.1f, 0.2f, 0.3f};  // half a frame left over
    EXPECT_THROW(encodeWav(ragged), std::invalid_argument);
    const auto missing = std::filesystem::temp_directory_path() / "qv-synth-no-such-dir" / "x.wav";
    EXPECT_THROW(writeWav(missing, makeSound(44100, 1, 10)), std::runtime_error);
}

// The game's audio library must accept the files with the format they announce.
void expectSdlReads(const std::filesystem::path& path, int rate, int channels, long frames) {
    SDL_AudioSpec got{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(path.string().c_str(), &got, &buffer, &length), nullptr)
        << path << ": " << SDL_GetError();
    SDL_FreeWAV(buffer);
    EXPECT_EQ(got.freq, rate);
    EXPECT_EQ(got.channels, channels);
    EXPECT_EQ(got.format, AUDIO_S16LSB);
    EXPECT_EQ(static_cast<long>(length), frames * channels * 2);
}

TEST(WavWriter, SdlReadsTheWrittenFile) {
    const auto path = std::filesystem::temp_directory_path() / "qv-synth-test.wav";
    writeWav(path, makeSound(22050, 2, 777));
    expectSdlReads(path, 22050, 2, 777);
    std::filesystem::remove(path);
}

// The background loop, rendered once for all the tests that look at it.
const Sound& background() {
    static const Sound loop = renderBackground();
    return loop;
}

std::size_t ms(double milliseconds) { return static_cast<std::size_t>(milliseconds * 0.001 * kSampleRate); }

TEST(BackgroundLoop, LastsAtLeastTwentySecondsInUnderFourMegabytes) {
    EXPECT_GE(background().seconds(), 20.0);
    EXPECT_LE(background().seconds(), 40.0);
    EXPECT_LT(encodeWav(background()).size(), 4u * 1024 * 1024);
}

TEST(BackgroundLoop, PeaksNearMinusSixDecibelsAndNeverClips) {
    const double p = peak(background().samples);
    EXPECT_LT(p, 1.0);
    EXPECT_NEAR(dbfs(p), -6.0, 0.5);
    // Background music: well below the peak on average.
    EXPECT_LT(dbfs(rms(background().samples, 0, background().samples.size())), -14.0);
}

TEST(BackgroundLoop, JoinsItsStartWithoutAClick) {
    const auto& s = background().samples;
    const std::size_t n = s.size();
    // Played round, the step from the last sample to the first must look like any other step:
    // compare it, and the change of slope across it, with the loop's own steps.
    std::vector<double> steps, bends;
    for (std::size_t i = 1; i < n; ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    for (std::size_t i = 2; i < n; ++i) bends.push_back(std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
    const double seamStep = std::abs(s[0] - s[n - 1]);
    const double seamBend = std::abs(s[0] - 2 * s[n - 1] + s[n - 2]);
    EXPECT_LE(seamStep, quantile(steps, 0.99)) << "step across the seam";
    EXPECT_LE(seamBend, quantile(bends, 0.99)) << "change of slope across the seam";
    EXPECT_LT(seamStep, 0.05);

    // The tails of the last bar sound under the first: the start is not a fade-in from silence.
    const double head = rms(s, 0, ms(50));
    const double tail = rms(s, n - ms(50), ms(50));
    EXPECT_GT(head, 0.01);
    EXPECT_GT(tail, 0.01);
    EXPECT_LT(std::abs(dbfs(head / tail)), 12.0) << "first 50 ms " << dbfs(head) << " dB, last " << dbfs(tail);
}

TEST(BackgroundLoop, IsSoftInTheHighs) {
    // The slope relative to the level grows with frequency (for a sine, 2 sin(pi f / rate)):
    // a mix that is mostly below about 1.5 kHz stays under 0.2.
    const auto& s = background().samples;
    double slope = 0, level = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        slope += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        level += static_cast<double>(s[i]) * s[i];
    }
    EXPECT_LT(std::sqrt(slope / level), 0.2);
}

struct EffectCase {
    const char* name;
    Sound (*render)();
    double minSeconds, maxSeconds;
};

const EffectCase kEffects[] = {
    {"button", renderButton, 0.08, 0.12},
    {"object", renderObject, 0.30, 0.45},
};

TEST(SoundEffects, ShortDecayingAndSilentAtBothEnds) {
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.name);
        const Sound sound = c.render();
        const auto& s = sound.samples;
        EXPECT_GE(sound.seconds(), c.minSeconds);
        EXPECT_LE(sound.seconds(), c.maxSeconds);
        ASSERT_GT(s.size(), 100u);
        EXPECT_LT(peak(s), 1.0);
        EXPECT_NEAR(dbfs(peak(s)), -6.0, 0.5);
        // No click on start or stop: the first and last samples are silent.
        EXPECT_LT(std::abs(s.front()), 1e-3);
        EXPECT_LT(std::abs(s.back()), 1e-4);
        const std::size_t quarter = s.size() / 4;
        double loudest = 0;
        for (int q = 0; q < 3; ++q) loudest = std::max(loudest, rms(s, q * quarter, quarter));
        EXPECT_LT(rms(s, 3 * quarter, quarter), 0.5 * loudest) << "dies away rather than stopping";
        EXPECT_TRUE(c.render().samples == s) << "renders the same every time";
    }
}

TEST(GeneratedSounds, ContentHoldsExactlyTheRenderedFiles) {
    const std::filesystem::path dir = std::filesystem::path(QV_CONTENT_DIR) / "sounds";
    const struct {
        const char* file;
        Sound (*render)();
    } files[] = {{"bgSound.wav", [] { return background(); }}, {"button.wav", renderButton}, {"object.wav", renderObject}};
    // Rendered here and at build time in another process: equal files also show the output is
    // the same on every run.
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const Sound sound = f.render();
        ASSERT_TRUE(std::filesystem::exists(dir / f.file));
        EXPECT_TRUE(readFile(dir / f.file) == encodeWav(sound)) << "stale or different file";
        expectSdlReads(dir / f.file, sound.sampleRate, sound.channels, sound.frames());
    }
}

}  // namespace
}  // namespace qv::synth
