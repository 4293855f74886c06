#include "engine/audio/audio_file_info.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/platform/file_reader.h"

namespace engine {

namespace {

uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t U64(const unsigned char* p) { return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

std::vector<unsigned char> ReadRange(std::ifstream& in, uint64_t from, size_t count) {
  std::vector<unsigned char> bytes(count);
  in.clear();
  in.seekg(static_cast<std::streamoff>(from));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

// The decoder that plays WAV files refuses some sample layouts the header allows (12-bit PCM, 64-bit float, more
// channels than it can mix down); decoding at load finds those, so a bad file fails at load and not silently when
// the sound would play. It needs no sound device, and only the file's head: the chunks up to the samples and the
// first few frames of them, in a copy whose sizes say that is all (a song's 10 MB need not be decoded for this).
void CheckWavDecodes(std::ifstream& in, uint64_t dataAt, uint64_t dataBytes, uint16_t blockAlign, const std::string& path) {
  constexpr uint64_t kFrames = 64;
  const uint64_t samples = std::min<uint64_t>(dataBytes, kFrames * blockAlign);
  std::vector<unsigned char> head = ReadRange(in, 0, static_cast<size_t>(dataAt + 8 + samples));
  if (head.size() < dataAt + 8) throw ContentError(path, "data chunk", "the file ends inside it");
  auto put32 = [&](uint64_t at, uint64_t value) {
    for (int i = 0; i < 4; ++i) head[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  put32(4, head.size() - 8);                 // RIFF size
  put32(dataAt + 4, head.size() - dataAt - 8);  // data size
  SDL_AudioSpec layout;
  Uint8* decoded = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(head.data(), static_cast<int>(head.size())), 1, &layout, &decoded, &length))
    throw ContentError(path, "samples", std::string("the sound cannot be decoded: ") + SDL_GetError());
  SDL_FreeWAV(decoded);
  if (layout.channels > 8) throw ContentError(path, "fmt chunk", "more than 8 channels cannot be played");
}

// RIFF/WAVE: the "fmt " chunk gives rate, channels and frame size; the "data" chunk's size gives the length.
AudioFileInfo ReadWav(std::ifstream& in, uint64_t fileSize, const std::string& path) {
  auto fail = [&](const char* place, const std::string& what) -> ContentError { return {path, place, what}; };
  std::vector<unsigned char> head = ReadRange(in, 0, 12);
  if (head.size() < 12 || std::memcmp(head.data() + 8, "WAVE", 4) != 0) throw fail("header", "not a WAVE file");
  AudioFileInfo info;
  uint16_t format = 0, blockAlign = 0;
  bool haveFormat = false;
  uint64_t at = 12;
  while (at + 8 <= fileSize) {
    std::vector<unsigned char> chunk = ReadRange(in, at, 8);
    if (chunk.size() < 8) break;
    uint64_t size = U32(chunk.data() + 4);
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
      std::vector<unsigned char> fmt = ReadRange(in, at + 8, 16);
      if (size < 16 || fmt.size() < 16) throw fail("fmt chunk", "too short");
      format = U16(fmt.data());
      info.channels = U16(fmt.data() + 2);
      info.sampleRate = static_cast<int>(U32(fmt.data() + 4));
      blockAlign = U16(fmt.data() + 12);
      haveFormat = true;
      if (format != 1 && format != 3 && format != 0xFFFE)
        throw fail("fmt chunk", "samples must be PCM or float (format " + std::to_string(format) + ")");
      if (info.channels == 0 || info.sampleRate <= 0 || blockAlign == 0)
        throw fail("fmt chunk", "no channels, no sample rate or no frame size");
    } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
      if (!haveFormat) throw fail("data chunk", "comes before the fmt chunk");
      // Writers that stream put a placeholder size; the file's end is the truth then.
      uint64_t bytes = std::min(size, fileSize - (at + 8));
      info.seconds = static_cast<double>(bytes / blockAlign) / info.sampleRate;
      CheckWavDecodes(in, at, bytes, blockAlign, path);
      return info;
    }
    at += 8 + size + (size & 1);
  }
  throw fail(haveFormat ? "data chunk" : "fmt chunk", "missing");
}

// Ogg: the first page carries the codec header (rate, channels); the last page's granule position is the
// number of samples per channel (for Opus, at 48 kHz and after the pre-skip).
AudioFileInfo ReadOgg(std::ifstream& in, uint64_t fileSize, const std::string& path) {
  auto fail = [&](const char* place, const std::string& what) -> ContentError { return {path, place, what}; };
  std::vector<unsigned char> first = ReadRange(in, 0, static_cast<size_t>(std::min<uint64_t>(fileSize, 4096)));
  if (first.size() < 27 || first[4] != 0) throw fail("first page", "not an Ogg page");
  uint32_t serial = U32(first.data() + 14);
  size_t segments = first[26];
  size_t packet = 27 + segments;
  if (first.size() < packet + 19) throw fail("first page", "too short for a codec header");
  const unsigned char* p = first.data() + packet;

  AudioFileInfo info;
  double granuleRate = 0;
  uint64_t preSkip = 0;
  if (p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
    info.channels = p[11];
    info.sampleRate = static_cast<int>(U32(p + 12));
    granuleRate = info.sampleRate;
  } else if (std::memcmp(p, "OpusHead", 8) == 0) {
    info.channels = p[9];
    preSkip = U16(p + 10);
    info.sampleRate = 48000;
    granuleRate = 48000;
  } else {
    throw fail("first page", "neither Vorbis nor Opus");
  }
  if (info.channels == 0 || info.sampleRate <= 0) throw fail("codec header", "no channels or no sample rate");

  // The last page of this stream: search back from the end.
  size_t tailSize = static_cast<size_t>(std::min<uint64_t>(fileSize, 65536));
  std::vector<unsigned char> tail = ReadRange(in, fileSize - tailSize, tailSize);
  for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
    if (std::memcmp(tail.data() + i, "OggS", 4) != 0 || tail[i + 4] != 0) continue;
    if (U32(tail.data() + i + 14) != serial) continue;
    uint64_t granule = U64(tail.data() + i + 6);
    if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
    info.seconds = static_cast<double>(granule > preSkip ? granule - preSkip : 0) / granuleRate;
    return info;
  }
  throw fail("last page", "not found");
}

}  // namespace

AudioFileInfo ReadAudioFileInfo(const std::filesystem::path& file, const std::string& contentPath) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw ContentError(contentPath, "", "the sound file is missing");
  // The decoder reads the file whole when it plays: a file past the limit is refused here, at load.
  if (std::string tooLarge = CheckFileSize(file, FileKind::kSound); !tooLarge.empty())
    throw ContentError(contentPath, "", tooLarge);
  uint64_t size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) throw ContentError(contentPath, "", "cannot open the sound file");
  std::vector<unsigned char> magic = ReadRange(in, 0, 4);
  if (magic.size() == 4 && std::memcmp(magic.data(), "RIFF", 4) == 0) return ReadWav(in, size, contentPath);
  if (magic.size() == 4 && std::memcmp(magic.data(), "OggS", 4) == 0) return ReadOgg(in, size, contentPath);
  throw ContentError(contentPath, "header", "not a WAV or Ogg file");
}

}  // namespace engine
