#pragma once

#include <cstddef>
#include <vector>

namespace audio {

// Stereo echo whose repeats bounce between the left and right side. Each repeat is
// darker than the one before (a one-pole low-pass in the feedback path).
class PingPongDelay {
 public:
  // feedback: level of each repeat against the previous one (below 1).
  // damping: 0 keeps repeats bright, towards 1 makes them duller.
  // width: 1 sends repeats fully left/right, 0 keeps them in the middle.
  PingPongDelay(size_t delayFrames, double feedback, double damping, double width);

  // Takes one stereo input frame, returns the wet signal only.
  void Process(float inLeft, float inRight, float& outLeft, float& outRight);

  // Seconds until the repeats have fallen by 80 dB.
  double DecaySeconds(double sampleRate) const;

 private:
  std::vector<float> left_;
  std::vector<float> right_;
  size_t pos_ = 0;
  double feedback_;
  double damping_;
  double width_;
  double toneLeft_ = 0.0;
  double toneRight_ = 0.0;
};

}  // namespace audio
