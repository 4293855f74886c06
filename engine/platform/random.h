#pragma once
// Seeded random numbers. The same seed gives the same numbers on every machine.
#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  // A whole number in [min, max); min itself when the range is empty.
  int Range(int min, int max);
  // A real number in [min, max].
  float Range(float min, float max);
  // A point inside the unit circle.
  Vec2 InsideUnitCircle();

 private:
  double Unit();  // [0, 1)
  std::mt19937_64 engine_;
};

// The running game's random numbers.
RandomSource& Random();
// The numbers of the running game's effects that only show (Runtime::effectsRandom).
RandomSource& EffectsRandom();

}  // namespace engine
