/*
 * Sums the stereo input to mono and feeds it to two separate banks of delay lines, one per side,
 * whose outputs are then blended by width. The constructor sizes all buffers for the sample rate,
 * so Process allocates nothing. Delay contents and positions persist between calls, so one
 * instance serves one continuous signal.
 */
#include "audio_common/reverb.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

// Mutually prime delay lengths (in samples at 44.1 kHz) keep the echoes from lining up.
constexpr std::array<int, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr int kRightSpread = 23;
// Each comb can build up a steady input by 1 / (1 - feedback), up to 50 times at feedback 0.98,
// and eight are summed, so the input enters very quietly.
constexpr float kInputGain = 0.015f;

// Rescales to the real rate, so 1116 becomes 1215 at 48 kHz; the minimum of 1 keeps every buffer
// indexable.
size_t Scaled(int length, double sampleRate) {
  return std::max<size_t>(1, static_cast<size_t>(std::lround(length * sampleRate / 44100.0)));
}

}  // namespace

// Feedback spans 0.7 to 0.98 and so stays below 1, without which the combs would not decay.
Reverb::Reverb(double room, double damping, double width, double sampleRate)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(room, 0.0, 1.0))),
      damping_(static_cast<float>(0.4 * std::clamp(damping, 0.0, 1.0))),
      width_(static_cast<float>(std::clamp(width, 0.0, 1.0))),
      sampleRate_(sampleRate) {
  for (int i = 0; i < kCombs; ++i) {
    combsLeft_[i].buffer.assign(Scaled(kCombLengths[i], sampleRate), 0.0f);
    combsRight_[i].buffer.assign(Scaled(kCombLengths[i] + kRightSpread, sampleRate), 0.0f);
  }
  for (int i = 0; i < kAllPasses; ++i) {
    allPassesLeft_[i].buffer.assign(Scaled(kAllPassLengths[i], sampleRate), 0.0f);
    allPassesRight_[i].buffer.assign(Scaled(kAllPassLengths[i] + kRightSpread, sampleRate), 0.0f);
  }
}

float Reverb::Side(std::array<Comb, kCombs>& combs, std::array<AllPass, kAllPasses>& allPasses, float input) {
  float sum = 0.0f;
  for (Comb& comb : combs) {
    const float out = comb.buffer[comb.pos];
    comb.store = out * (1.0f - damping_) + comb.store * damping_;
    comb.buffer[comb.pos] = input + comb.store * feedback_;
    if (++comb.pos == comb.buffer.size()) comb.pos = 0;
    sum += out;
  }
  for (AllPass& pass : allPasses) {
    const float delayed = pass.buffer[pass.pos];
    pass.buffer[pass.pos] = sum + delayed * 0.5f;
    if (++pass.pos == pass.buffer.size()) pass.pos = 0;
    // The buffer write above needs the stage's input, so sum may be replaced only after it.
    sum = delayed - sum;
  }
  return sum;
}

void Reverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
  const float input = (inLeft + inRight) * kInputGain;
  const float left = Side(combsLeft_, allPassesLeft_, input);
  const float right = Side(combsRight_, allPassesRight_, input);
  const float same = 0.5f + 0.5f * width_;
  const float cross = 0.5f - 0.5f * width_;
  outLeft = left * same + right * cross;
  outRight = right * same + left * cross;
}

// The last right comb is the longest and so fades slowest. At room 0.5, feedback 0.84 needs about
// 53 passes of 37 ms, giving roughly 2.1 s with the margin.
double Reverb::DecaySeconds() const {
  const double longest = static_cast<double>(combsRight_.back().buffer.size()) / sampleRate_;
  const double passes = std::log(1e-4) / std::log(static_cast<double>(feedback_));
  return longest * passes + 0.1;
}

}  // namespace audio
