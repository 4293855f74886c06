#pragma once
// The facts about a sound file that its header tells: rate, channels and length. Read without decoding, so a
// clip knows its length with no sound device. WAV (PCM or float samples) and Ogg (Vorbis or Opus).
#include <filesystem>
#include <string>

namespace engine {

struct AudioFileInfo {
  int sampleRate = 0;
  int channels = 0;
  double seconds = 0;
};

// Reads the header of `file`; `contentPath` names it in the ContentError thrown for a missing or bad file.
AudioFileInfo ReadAudioFileInfo(const std::filesystem::path& file, const std::string& contentPath);

}  // namespace engine
