/*
 * Builds the complete WAV image in memory, then writes it in one go. encodeWav checks the format,
 * lays down the header fields in file order and appends the samples through toPcm16; writeWav only
 * handles the file.
 */
#include "synth/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace qv::synth {
namespace {

// WAV is little-endian whatever the machine is.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    // Lowest byte first: 44100 (0xAC44) in four bytes is 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void put(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

std::int16_t toPcm16(float v) {
    const double clamped = std::clamp(static_cast<double>(v), -1.0, 1.0);
    // Scaling by 32767 keeps both sides symmetric: -1 becomes -32767, and 0.5 rounds to 16384.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Sound& sound) {
    // The channel test comes first, so the remainder is not taken with zero channels.
    if (sound.channels < 1 || sound.sampleRate < 1 || sound.samples.size() % sound.channels != 0)
        throw std::invalid_argument("encodeWav: bad sound format");
    constexpr std::uint32_t bytesPerSample = 2;
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * bytesPerSample);

    std::vector<std::uint8_t> out;
    // The header is 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk, 8 for the data
    // chunk's tag and size.
    out.reserve(44 + dataBytes);
    put(out, "RIFF");
    put(out, 36 + dataBytes, 4);  // everything after this field
    put(out, "WAVE");
    put(out, "fmt ");
    put(out, 16, 4);  // PCM format chunk size
    put(out, 1, 2);   // PCM
    put(out, channels, 2);
    put(out, rate, 4);
    put(out, rate * channels * bytesPerSample, 4);  // byte rate
    put(out, channels * bytesPerSample, 2);         // block align
    put(out, 8 * bytesPerSample, 2);                // bits per sample
    put(out, "data");
    put(out, dataBytes, 4);
    for (float v : sound.samples) put(out, static_cast<std::uint16_t>(toPcm16(v)), 2);
    return out;
}

void writeWav(const std::filesystem::path& path, const Sound& sound) {
    // Encoding before opening means a rejected sound leaves an existing file untouched.
    const std::vector<std::uint8_t> bytes = encodeWav(sound);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so a late write failure shows in the check below.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace qv::synth
