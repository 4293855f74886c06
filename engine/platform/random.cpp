#include "engine/platform/random.h"

namespace engine {

// Our own mapping from raw bits to ranges: the standard distributions differ between libraries.
double RandomSource::Unit() { return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); }

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(engine_() % span));
}

float RandomSource::Range(float min, float max) {
  if (max <= min) return min;
  // Inclusive of max: scale by the largest value Unit() can give.
  double t = Unit() / (1.0 - 1.0 / 9007199254740992.0);
  return static_cast<float>(min + (max - min) * t);
}

Vec2 RandomSource::InsideUnitCircle() {
  for (;;) {
    float x = static_cast<float>(Unit() * 2.0 - 1.0), y = static_cast<float>(Unit() * 2.0 - 1.0);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

}  // namespace engine
