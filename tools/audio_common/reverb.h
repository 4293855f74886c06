#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace audio {

// Stereo room reverb: eight damped feedback combs in parallel followed by four
// all-pass diffusers per side, the two sides tuned slightly apart for width.
class Reverb {
 public:
  // room 0..1 sets the decay time, damping 0..1 how quickly highs die away,
  // width 0..1 how far the two sides differ.
  Reverb(double room, double damping, double width, double sampleRate);

  // Takes one stereo input frame, returns the wet signal only.
  void Process(float inLeft, float inRight, float& outLeft, float& outRight);

  // Seconds until the reverb has fallen by about 80 dB.
  double DecaySeconds() const;

 private:
  struct Comb {
    std::vector<float> buffer;
    size_t pos = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> buffer;
    size_t pos = 0;
  };
  static constexpr int kCombs = 8;
  static constexpr int kAllPasses = 4;

  float Side(std::array<Comb, kCombs>& combs, std::array<AllPass, kAllPasses>& allPasses, float input);

  std::array<Comb, kCombs> combsLeft_;
  std::array<Comb, kCombs> combsRight_;
  std::array<AllPass, kAllPasses> allPassesLeft_;
  std::array<AllPass, kAllPasses> allPassesRight_;
  float feedback_;
  float damping_;
  float width_;
  double sampleRate_;
};

}  // namespace audio
