// Renders every effect of an effects file: pokko_sfxgen <effects.json> <out-dir>
// Each effect becomes <out-dir>/<name>.wav (44.1 kHz, 16-bit, mono).
#include <cstdio>
#include <exception>
#include <filesystem>

#include "audio_common/wav_file.h"
#include "sfx/effect_loader.h"
#include "sfx/effect_renderer.h"

namespace {

constexpr int kSampleRate = 44100;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    // Exit code 2 means wrong arguments; 1 means an exception while loading, rendering or writing.
    std::fprintf(stderr, "usage: %s <effects.json> <out-dir>\n", argv[0]);
    return 2;
  }
  try {
    const sfx::EffectSet set = sfx::LoadEffects(argv[1]);
    const std::filesystem::path outDir = argv[2];
    // Effects are rendered and written one at a time, so an exception ends the run but leaves the
    // files of earlier effects in place.
    for (const sfx::Effect& effect : set.effects) {
      // The whole set goes along because its loudness and peak limit apply to each effect.
      const sfx::RenderedEffect rendered = sfx::RenderEffect(effect, set, kSampleRate);
      audio::WriteWav16(outDir / (effect.name + ".wav"), rendered.mono, 1, kSampleRate);
      std::printf("%-14s %5.2f s  loudness %6.1f dB  peak %5.1f dB\n", effect.name.c_str(),
                  static_cast<double>(rendered.mono.size()) / kSampleRate, rendered.loudnessDb, rendered.peakDb);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
