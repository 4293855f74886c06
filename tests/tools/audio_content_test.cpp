// The music and sound effects that the build renders: present, in a format the mixer takes,
// levelled, free of clicks, and the songs loop without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Wav {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int format = 0;
  std::vector<std::vector<double>> channel;  // samples in [-1, 1], one vector per channel

  size_t Frames() const { return channel.empty() ? 0 : channel[0].size(); }
  double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
};

uint32_t U32(const std::vector<char>& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t U16(const std::vector<char>& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// Reads a RIFF/WAVE file chunk by chunk, as any player would; fails the test on anything malformed.
Wav ReadWav(const std::filesystem::path& path) {
  Wav wav;
  std::error_code error;
  const auto fileSize = std::filesystem::file_size(path, error);
  if (error) {
    ADD_FAILURE() << path << " is missing";
    return wav;
  }
  std::vector<char> bytes(static_cast<size_t>(fileSize));
  std::ifstream file(path, std::ios::binary);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_GE(bytes.size(), 44u) << path;
  if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    ADD_FAILURE() << path << " is not a RIFF/WAVE file";
    return wav;
  }
  EXPECT_EQ(U32(bytes, 4), bytes.size() - 8) << path << ": RIFF size";
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = U32(bytes, at + 4);
    const size_t body = at + 8;
    if (body + size > bytes.size()) {
      ADD_FAILURE() << path << ": chunk runs past the end of the file";
      break;
    }
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      wav.format = U16(bytes, body);
      wav.channels = U16(bytes, body + 2);
      wav.sampleRate = static_cast<int>(U32(bytes, body + 4));
      wav.bitsPerSample = U16(bytes, body + 14);
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && wav.channels > 0) {
      const auto channels = static_cast<size_t>(wav.channels);
      const size_t frames = size / 2 / channels;
      wav.channel.assign(channels, std::vector<double>(frames));
      for (size_t f = 0; f < frames; ++f) {
        for (size_t c = 0; c < channels; ++c) {
          wav.channel[c][f] = static_cast<int16_t>(U16(bytes, body + 2 * (f * channels + c))) / 32768.0;
        }
      }
    }
    at = body + size + (size & 1);
  }
  return wav;
}

double PeakDb(const Wav& wav) {
  double peak = 0.0;
  for (const auto& samples : wav.channel)
    for (double s : samples) peak = std::max(peak, std::fabs(s));
  return 20.0 * std::log10(std::max(peak, 1e-9));
}

// The loudest RMS over any 50 ms of the first channel.
double LoudestWindowDb(const Wav& wav) {
  const std::vector<double>& x = wav.channel[0];
  const size_t window = std::min(x.size(), static_cast<size_t>(wav.sampleRate / 20));
  double sum = 0.0;
  double best = 0.0;
  for (size_t i = 0; i < x.size(); ++i) {
    sum += x[i] * x[i];
    if (i >= window) sum -= x[i - window] * x[i - window];
    best = std::max(best, sum);
  }
  return 10.0 * std::log10(std::max(best / static_cast<double>(window), 1e-18));
}

std::filesystem::path ContentDir() { return POKKO_TEST_CONTENT_DIR; }

const std::vector<std::string> kEffects = {
    "jump",        "airjump",     "land",      "coin1",      "coin2",        "coin3",     "hurt",       "death",
    "splash",      "swim",        "lever",     "door",       "bounce",       "box_break", "vent",       "checkpoint",
    "star",        "heart",       "stone_pickup", "punch",   "shoot",        "stone_hit", "enemy_hit",  "enemy_die",
    "stomp",       "fireball",    "explosion", "ice_crack",  "ice_shatter",  "chest_open", "coin_pop",  "click",
    "pause",       "stage_clear", "star_appear", "game_over", "unlock",      "upgrade",   "reward"};

const std::vector<std::string> kSongs = {"menu", "mountain", "dungeon", "winter"};

TEST(SoundEffectFiles, EveryEffectIsAShortCleanMonoClip) {
  std::vector<double> loudness;
  for (const std::string& name : kEffects) {
    SCOPED_TRACE(name);
    const Wav wav = ReadWav(ContentDir() / "sounds" / (name + ".wav"));
    ASSERT_EQ(wav.format, 1);
    ASSERT_EQ(wav.bitsPerSample, 16);
    ASSERT_EQ(wav.channels, 1);
    ASSERT_EQ(wav.sampleRate, 44100);
    EXPECT_GT(wav.Seconds(), 0.02);
    EXPECT_LT(wav.Seconds(), 3.0);
    EXPECT_LE(PeakDb(wav), -0.9);
    // Starting or stopping away from zero would click.
    EXPECT_LT(std::fabs(wav.channel[0].front()), 0.01);
    EXPECT_LT(std::fabs(wav.channel[0].back()), 0.01);
    loudness.push_back(LoudestWindowDb(wav));
  }
  // Levelled against each other: no effect far louder or quieter than the typical one.
  std::vector<double> sorted = loudness;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  for (size_t i = 0; i < loudness.size(); ++i) {
    EXPECT_NEAR(loudness[i], median, 9.0) << kEffects[i];
  }
}

// The mix as the game plays it: the music at the volume the game gives it (0.1 times its source's mix gain in the
// first scene) sits clearly under the effects, yet well above silence; the frequent landing peaks no higher than
// a coin.
TEST(SoundMix, MusicIsHeardUnderTheEffectsAndTheLandingSitsBack) {
  std::ifstream splashFile(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "content/scenes/Splash.json");
  const nlohmann::json splash = nlohmann::json::parse(splashFile);
  double gain = -1;
  std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (j.value("type", "") == "AudioSource" && j.value("loop", false))
        gain = j.value("volume", 1.0) * j.value("mixGain", 1.0);
      for (const auto& [key, value] : j.items()) find(value);
    } else if (j.is_array()) {
      for (const auto& value : j) find(value);
    }
  };
  find(splash);
  ASSERT_GT(gain, 0) << "the music player's source";
  std::vector<double> effects;
  for (const std::string& name : kEffects) effects.push_back(LoudestWindowDb(ReadWav(ContentDir() / "sounds" / (name + ".wav"))));
  std::sort(effects.begin(), effects.end());
  const double effect = effects[effects.size() / 2];
  for (const std::string& song : kSongs) {
    const Wav wav = ReadWav(ContentDir() / "music" / (song + ".wav"));
    double sum = 0;
    for (double x : wav.channel[0]) sum += x * x;
    const double music = 10 * std::log10(sum / static_cast<double>(wav.channel[0].size())) + 20 * std::log10(gain);
    EXPECT_GT(effect - music, 4) << song << ": music " << music << " dB, a typical effect " << effect << " dB";
    EXPECT_LT(effect - music, 14) << song << ": music " << music << " dB, a typical effect " << effect << " dB";
  }
  const double land = PeakDb(ReadWav(ContentDir() / "sounds/land.wav"));
  const double coin = PeakDb(ReadWav(ContentDir() / "sounds/coin1.wav"));
  EXPECT_LE(land, coin + 1) << "landing " << land << " dB, coin " << coin << " dB";
}

TEST(MusicFiles, EverySongIsALevelledStereoLoop) {
  for (const std::string& name : kSongs) {
    SCOPED_TRACE(name);
    const Wav wav = ReadWav(ContentDir() / "music" / (name + ".wav"));
    ASSERT_EQ(wav.format, 1);
    ASSERT_EQ(wav.bitsPerSample, 16);
    ASSERT_EQ(wav.channels, 2);
    ASSERT_EQ(wav.sampleRate, 44100);
    EXPECT_GE(wav.Seconds(), 30.0);
    EXPECT_LE(wav.Seconds(), 90.0);
    EXPECT_NEAR(PeakDb(wav), -3.0, 0.3);

    for (const std::vector<double>& x : wav.channel) {
      double mean = 0.0;
      for (double s : x) mean += s;
      EXPECT_LT(std::fabs(mean / static_cast<double>(x.size())), 0.005) << "DC offset";

      // Music all the way through: every eighth of the song has sound in it.
      const size_t part = x.size() / 8;
      for (size_t p = 0; p < 8; ++p) {
        double sum = 0.0;
        for (size_t i = p * part; i < (p + 1) * part; ++i) sum += x[i] * x[i];
        EXPECT_GT(std::sqrt(sum / static_cast<double>(part)), 0.01) << "silent part " << p;
      }

      // The seam from the last sample back to the first must bend no more sharply than the
      // music itself does at 95 % of its samples (second differences, sampled every fifth). Cutting the rendering
      // off at the loop length, without folding its tail onto the start, fails this.
      const size_t n = x.size();
      std::vector<double> bends;
      bends.reserve(n / 5 + 1);
      for (size_t i = 1; i + 1 < n; i += 5) bends.push_back(std::fabs(x[i + 1] - 2.0 * x[i] + x[i - 1]));
      const auto rank = static_cast<long>(bends.size() * 95 / 100);
      std::nth_element(bends.begin(), bends.begin() + rank, bends.end());
      const double typicalBend = bends[static_cast<size_t>(rank)];
      EXPECT_LE(std::fabs(x[0] - 2.0 * x[n - 1] + x[n - 2]), typicalBend) << "bend into the loop start";
      EXPECT_LE(std::fabs(x[1] - 2.0 * x[0] + x[n - 1]), typicalBend) << "bend out of the loop start";
    }
  }
}

}  // namespace
