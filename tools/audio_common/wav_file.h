#pragma once

#include <filesystem>
#include <span>

namespace audio {

// Writes interleaved float samples in [-1, 1] as a 16-bit PCM RIFF/WAVE file.
// Samples outside the range are clamped. Throws std::runtime_error when the file
// cannot be written.
void WriteWav16(const std::filesystem::path& path, std::span<const float> interleaved, int channels, int sampleRate);

}  // namespace audio
