// Renders one song file to a seamlessly looping WAV:
//   pokko_musicgen <song.json> <out.wav>
// For balancing a mix, prints each channel's level on its own (nothing is written):
//   pokko_musicgen --levels <song.json>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "audio_common/signal_ops.h"
#include "audio_common/wav_file.h"
#include "music/song_loader.h"
#include "music/song_renderer.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr double kPeakDb = -3.0;

// RMS over the parts where the channel plays: 400 ms blocks quieter than -60 dB are left out.
double ActiveRmsDb(const std::vector<float>& stereo, double offsetDb) {
  // 17640 frames of two samples, so blocks always start on a left sample.
  const size_t block = static_cast<size_t>(0.4 * kSampleRate) * 2;
  // The samples are not scaled by the offset, so the gate moves the other way: an offset of +6 dB
  // puts it at -66 dB.
  const double gate = audio::DbToGain(-60.0 - offsetDb);
  double sum = 0.0;
  size_t counted = 0;
  // A last partial block is not measured.
  for (size_t start = 0; start + block <= stereo.size(); start += block) {
    double blockSum = 0.0;
    for (size_t i = start; i < start + block; ++i) blockSum += static_cast<double>(stereo[i]) * stereo[i];
    if (std::sqrt(blockSum / static_cast<double>(block)) < gate) continue;
    sum += blockSum;
    counted += block;
  }
  // If no block passed the gate, the divisor of 1 avoids 0 / 0 and the result is -240 dB plus the
  // offset.
  return audio::GainToDb(std::sqrt(sum / static_cast<double>(std::max<size_t>(counted, 1)))) + offsetDb;
}

// Renders the mix and each solo with no peak target, then shifts all of them by the one offset
// that would bring the mix to kPeakDb. Were each solo normalised by itself, their peaks would all
// read the same and the balance would be lost. A raw mix peak of +3 dB, for example, gives an
// offset of -6 dB for every row. The song is rendered once more per channel.
void PrintLevels(const music::Song& song) {
  const music::RenderedSong mix = music::RenderSong(song, kSampleRate, {.peakDb = std::nullopt});
  const double toTarget = kPeakDb - audio::GainToDb(audio::PeakAbs(mix.stereo));
  std::printf("%-10s %8s %8s   (dB, with the mix at %.0f dBFS peak; rms only where the channel plays)\n", "channel",
              "rms", "peak", kPeakDb);
  std::printf("%-10s %8.1f %8.1f\n", "(mix)", ActiveRmsDb(mix.stereo, toTarget), kPeakDb);
  for (size_t c = 0; c < song.channels.size(); ++c) {
    const music::RenderedSong solo =
        music::RenderSong(song, kSampleRate, {.peakDb = std::nullopt, .soloChannel = static_cast<int>(c)});
    std::printf("%-10s %8.1f %8.1f\n", song.channels[c].name.c_str(), ActiveRmsDb(solo.stereo, toTarget),
                audio::GainToDb(audio::PeakAbs(solo.stereo)) + toTarget);
  }
}

}  // namespace

// Exit codes are 0 for success, 1 when loading, rendering or writing throws, and 2 for a wrong
// argument count.
int main(int argc, char** argv) {
  const bool levels = argc == 3 && std::strcmp(argv[1], "--levels") == 0;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <song.json> <out.wav>\n       %s --levels <song.json>\n", argv[0], argv[0]);
    return 2;
  }
  // Chosen outside the try block so that the error message can name the song.
  const char* songPath = levels ? argv[2] : argv[1];
  try {
    // A steady clock is immune to changes of the system time; the span covers loading, rendering
    // and writing.
    const auto started = std::chrono::steady_clock::now();
    const music::Song song = music::LoadSong(songPath);
    if (levels) {
      PrintLevels(song);
      return 0;
    }
    // Here the peak target is passed on, unlike in PrintLevels, which needs the raw level.
    const music::RenderedSong rendered = music::RenderSong(song, kSampleRate, {.peakDb = kPeakDb});
    audio::WriteWav16(argv[2], rendered.stereo, 2, kSampleRate);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: %.1f s loop (%zu rows, %.1f s tail folded in), rendered in %.2f s\n",
                std::filesystem::path(argv[2]).filename().c_str(), rendered.seconds, song.totalRows,
                rendered.tailSeconds, took);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", songPath, error.what());
    return 1;
  }
  return 0;
}
