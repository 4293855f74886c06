/*
 * Runs two equally long circular buffers that share one index, so the delay time is the buffer
 * length in frames. Process reads the oldest frame, low-passes it and writes it back to the
 * opposite side, while the output takes the unfiltered delayed values. The buffers and tone states
 * carry over between calls, so frames must arrive in order.
 */
#include "audio_common/ping_pong_delay.h"

#include <algorithm>
#include <cmath>

namespace audio {

// At least one frame keeps the index valid, and feedback capped at 0.95 makes the loop die out.
PingPongDelay::PingPongDelay(size_t delayFrames, double feedback, double damping, double width)
    : left_(std::max<size_t>(delayFrames, 1), 0.0f),
      right_(std::max<size_t>(delayFrames, 1), 0.0f),
      feedback_(std::clamp(feedback, 0.0, 0.95)),
      damping_(std::clamp(damping, 0.0, 0.99)),
      width_(std::clamp(width, 0.0, 1.0)) {}

void PingPongDelay::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
  const float delayedLeft = left_[pos_];
  const float delayedRight = right_[pos_];
  toneLeft_ += (1.0 - damping_) * (delayedLeft - toneLeft_);
  toneRight_ += (1.0 - damping_) * (delayedRight - toneRight_);
  // The input enters on the left only; the feedback crosses sides, so repeats alternate.
  left_[pos_] = static_cast<float>(0.5 * (inLeft + inRight) + feedback_ * toneRight_);
  right_[pos_] = static_cast<float>(feedback_ * toneLeft_);
  if (++pos_ == left_.size()) pos_ = 0;
  // The two weights add up to 1: width 0 gives 0.5 and 0.5, width 1 gives 1 and 0.
  const double near = 0.5 * (1.0 + width_);
  const double far = 0.5 * (1.0 - width_);
  outLeft = static_cast<float>(near * delayedLeft + far * delayedRight);
  outRight = static_cast<float>(near * delayedRight + far * delayedLeft);
}

double PingPongDelay::DecaySeconds(double sampleRate) const {
  const double repeatSeconds = static_cast<double>(left_.size()) / sampleRate;
  if (feedback_ <= 0.0) return repeatSeconds;
  // With feedback 0.5 this is about 13.3 repeats; one more delay is added because the first echo
  // arrives at full level.
  const double repeats = std::log(1e-4) / std::log(feedback_);
  return repeatSeconds * (repeats + 1.0);
}

}  // namespace audio
