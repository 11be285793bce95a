#pragma once
// 16-bit PCM WAV files: a RIFF header, a "fmt " chunk and one "data" chunk.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "synth/sound.h"

namespace qv::synth {

// The whole file as bytes. Samples are clamped to -1..1 and rounded to 16 bits.
std::vector<std::uint8_t> encodeWav(const Sound& sound);

// Writes encodeWav(sound) to path; throws std::runtime_error if the file cannot be written.
void writeWav(const std::filesystem::path& path, const Sound& sound);

}  // namespace qv::synth
