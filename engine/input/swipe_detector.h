#pragma once
// Spots a short, quick swipe of a pointer (a finger, or the mouse while held down) in one direction: it must go at
// least `minDistance` canvas pixels that way within `maxTime` seconds of going down, mostly that way and not
// sideways. Each press makes at most one swipe.
//   engine::SwipeDetector down({0, 1});            // canvas y grows downward: a swipe down
//   if (down.Update(input.pointers(), time)) ...  // once per frame; true the frame a swipe completes
#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {

class SwipeDetector {
 public:
  static constexpr float kMinDistance = 24;  // canvas pixels: a fifteenth of the game's height
  static constexpr float kMaxTime = 0.35f;   // seconds

  explicit SwipeDetector(Vec2 direction, float minDistance = kMinDistance, float maxTime = kMaxTime);

  // This frame's pointers and the time now (seconds, any clock that runs on).
  bool Update(const std::vector<Pointer>& pointers, double now);

 private:
  struct Press {
    Vec2 from;
    double at = 0;
    bool done = false;  // swiped, or too slow: this press makes no (further) swipe
  };
  Vec2 direction_;
  float minDistance_, maxTime_;
  std::map<int, Press> presses_;
};

}  // namespace engine
