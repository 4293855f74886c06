/*
 * Measures each held pointer's travel from where its press began, projected on a unit direction,
 * and keeps one record per pointer id between calls, so Update must run every frame.
 */
#include "engine/input/swipe_detector.h"

#include <algorithm>
#include <cmath>

namespace engine {

SwipeDetector::SwipeDetector(Vec2 direction, float minDistance, float maxTime)
    : direction_(direction / std::max(direction.Magnitude(), 1e-6f)), minDistance_(minDistance), maxTime_(maxTime) {}

bool SwipeDetector::Update(const std::vector<Pointer>& pointers, double now) {
  bool swiped = false;
  std::map<int, Press> live;
  for (const Pointer& p : pointers) {
    auto it = presses_.find(p.id);
    if (p.pressedThisFrame || it == presses_.end()) {
      if (!p.down) continue;
      it = presses_.insert_or_assign(p.id, Press{p.position, now, false}).first;
    }
    Press& press = it->second;
    const Vec2 moved = p.position - press.from;
    const float along = moved.x * direction_.x + moved.y * direction_.y;
    const float across = std::fabs(moved.x * direction_.y - moved.y * direction_.x);
    // Sideways travel may at most equal forward travel, a 45 degree limit: for direction (0, 1), a
    // move of (10, 30) gives along 30 and across 10, and passes.
    if (!press.done && along >= minDistance_ && across <= along) {
      press.done = true;
      swiped = true;
    }
    if (now - press.at > maxTime_) press.done = true;
    if (p.down) live[p.id] = press;
  }
  presses_ = std::move(live);
  return swiped;
}

}  // namespace engine
