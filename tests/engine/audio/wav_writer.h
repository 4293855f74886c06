#pragma once
// Writes small sound files for audio tests: PCM WAV of silence with a chosen rate, channel count and length, and
// Ogg files that carry only what a header reader looks at.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audio_test {

struct WavShape {
  int rate = 44100;
  int channels = 1;
  int bits = 16;
  int format = 1;              // 1 PCM, 3 float
  uint32_t frames = 4410;
  bool placeholderSize = false;  // a streaming writer's 0xFFFFFFFF data size
  bool oddChunkFirst = false;    // a LIST chunk of odd size (padded) before the data
};

inline void Put16(std::vector<char>& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void Put32(std::vector<char>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
inline void PutText(std::vector<char>& out, const char* s) { out.insert(out.end(), s, s + 4); }

inline void WriteWav(const std::filesystem::path& file, const WavShape& s) {
  std::filesystem::create_directories(file.parent_path());
  uint32_t block = static_cast<uint32_t>(s.channels * s.bits / 8);
  uint32_t dataBytes = s.frames * block;
  std::vector<char> out;
  PutText(out, "RIFF");
  Put32(out, 0);  // patched below
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  Put32(out, 16);
  Put16(out, static_cast<uint32_t>(s.format));
  Put16(out, static_cast<uint32_t>(s.channels));
  Put32(out, static_cast<uint32_t>(s.rate));
  Put32(out, static_cast<uint32_t>(s.rate) * block);
  Put16(out, block);
  Put16(out, static_cast<uint32_t>(s.bits));
  if (s.oddChunkFirst) {
    PutText(out, "LIST");
    Put32(out, 3);
    out.insert(out.end(), {'a', 'b', 'c', 0});
  }
  PutText(out, "data");
  Put32(out, s.placeholderSize ? 0xFFFFFFFFu : dataBytes);
  out.insert(out.end(), dataBytes, 0);
  uint32_t riff = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((riff >> (8 * i)) & 0xFF);
  std::ofstream(file, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

// An Ogg Vorbis stream of `samples` per channel: the identification page and a last page with the granule.
inline void WriteOggVorbisHeaders(const std::filesystem::path& file, int rate, int channels, uint64_t samples) {
  std::filesystem::create_directories(file.parent_path());
  auto page = [](std::vector<char>& out, int type, uint64_t granule, uint32_t seq, const std::vector<char>& body) {
    PutText(out, "OggS");
    out.push_back(0);
    out.push_back(static_cast<char>(type));
    Put32(out, static_cast<uint32_t>(granule & 0xFFFFFFFFu));
    Put32(out, static_cast<uint32_t>(granule >> 32));
    Put32(out, 0x1234);  // stream serial
    Put32(out, seq);
    Put32(out, 0);       // checksum: not checked by a header reader
    out.push_back(1);
    out.push_back(static_cast<char>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
  };
  std::vector<char> ident = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  Put32(ident, 0);
  ident.push_back(static_cast<char>(channels));
  Put32(ident, static_cast<uint32_t>(rate));
  ident.resize(30, 0);
  std::vector<char> out;
  page(out, 2, 0, 0, ident);
  page(out, 0, samples / 2, 1, std::vector<char>(40, 7));
  page(out, 4, samples, 2, std::vector<char>(40, 7));
  std::ofstream(file, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

}  // namespace audio_test
