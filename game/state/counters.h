#pragma once
// Counters the game stores (coins, plays, starts, scene counts) grow by whole steps and stop at the largest or
// smallest value a stored entry holds, instead of wrapping round to a negative number.
#include <limits>

namespace game {

constexpr int SaturatingAdd(int value, int step) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  if (step > 0 && value > kMax - step) return kMax;
  if (step < 0 && value < kMin - step) return kMin;
  return value + step;
}

}  // namespace game
