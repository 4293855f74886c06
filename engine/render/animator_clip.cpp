/*
 * Turns the seconds an animator has spent in a state into what the clip shows then. LocalTime
 * wraps or holds that time first, FrameAt and Sample read the result, and Passes works on the
 * unwrapped time so that whole rounds still count.
 */
#include "engine/render/animator_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimatorValue AnimatorTrack::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The last key at or before `time`.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimatorKey& k) { return t < k.time; });
  // The early returns leave a time strictly between the first and last key, so both neighbours
  // exist.
  const AnimatorKey& a = *(next - 1);
  if (interpolation == AnimatorInterpolation::Step || IsSwitch()) return a.value;
  const AnimatorKey& b = *next;
  float f = (time - a.time) / (b.time - a.time);
  AnimatorValue v{};
  for (int i = 0; i < 4; ++i) v[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
  return v;
}

float AnimatorClip::LocalTime(float stateTime) const {
  if (stateTime <= 0) return 0;
  if (!loop) return std::min(stateTime, length);
  return std::fmod(stateTime, length);
}

int AnimatorClip::FrameAt(float localTime) const {
  if (frames.empty()) return -1;
  int n = static_cast<int>(frames.size());
  int i = static_cast<int>(std::floor(localTime * fps));
  // A clip longer than its run of frames repeats them: with 4 frames at 12 fps, 0.5 s gives 6 % 4
  // = 2.
  if (loop) return ((i % n) + n) % n;
  return std::clamp(i, 0, n - 1);
}

int AnimatorClip::Passes(float at, float from, float to) const {
  if (to <= from) return 0;
  if (!loop) return from < at && at <= to ? 1 : 0;
  // With length 1 and `at` 0.25, going from 0.5 to 2.5 gives floor(2.25) - floor(0.25) = 2 passes.
  double rounds = std::floor((static_cast<double>(to) - at) / length) -
                  std::floor((static_cast<double>(from) - at) / length);
  return static_cast<int>(std::max(rounds, 0.0));
}

}  // namespace engine
