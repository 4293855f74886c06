#pragma once
// The most frames a test loop may run while it waits for game time to pass. Should game time stand still (a pause
// left on, a time scale stuck at 0, a sequence that never ends), such a loop would run for ever; past the limit it
// fails, saying what it waited for, instead.
//   for (int f = 0; rt.time.time < until; ++f) {
//     ASSERT_LT(f, test_support::FrameLimit(seconds)) << test_support::StoodStill(seconds);
//     rt.Frame(kFrame);
//   }
#include <sstream>
#include <string>

namespace test_support {

// Frames of `step` seconds for `seconds` of game time, with room for a game slowed to 0.3 (the hero's death) and a
// second more.
inline int FrameLimit(float seconds, float step = 1.0f / 60) {
  return static_cast<int>(seconds / (0.3f * step)) + static_cast<int>(1 / step);
}

inline std::string StoodStill(float seconds) {
  std::ostringstream text;
  text << "game time stood still: " << seconds << " s of it did not pass";
  return text.str();
}

}  // namespace test_support
