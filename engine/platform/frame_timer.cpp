/*
 * Measures frame times on the steady clock.
 */
#include "engine/platform/frame_timer.h"

namespace engine {

float FrameTimer::RealFrameSeconds() {
  if (fixed_) return kHeadlessFrame;
  auto now = std::chrono::steady_clock::now();
  float seconds = last_ ? std::chrono::duration<float>(now - *last_).count() : kHeadlessFrame;
  last_ = now;
  return seconds;
}

void FrameTimer::Restart() {
  // Before the first measurement there is nothing to move, and that call still gives 1/60.
  if (last_) last_ = std::chrono::steady_clock::now();
}

}  // namespace engine
