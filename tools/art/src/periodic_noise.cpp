/*
 * Hashes the two or four lattice points around a position and blends them by distance. Hash wraps
 * its coordinates first, which is what makes the result repeat.
 */
#include "periodic_noise.h"

#include <cmath>

namespace art {

namespace {
// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }
}  // namespace

double PeriodicNoise::Hash(int x, int y) const {
  std::uint64_t h = seed_ ^ (static_cast<std::uint64_t>(Wrap(x)) * 0x9E3779B97F4A7C15ull) ^
                    (static_cast<std::uint64_t>(Wrap(y)) * 0xC2B2AE3D27D4EB4Full);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  // Keeps 53 bits, which a double holds exactly, so the result stays below 1.
  return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

double PeriodicNoise::Sample(double x) const {
  const double fx = std::floor(x);
  const int ix = static_cast<int>(fx);
  const double t = Smooth(x - fx);
  // With period 8, x = 7.5 mixes points 7 and 8, and point 8 wraps to 0.
  return Hash(ix, 0) * (1.0 - t) + Hash(ix + 1, 0) * t;
}

double PeriodicNoise::Sample(double x, double y) const {
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const double tx = Smooth(x - fx);
  const double ty = Smooth(y - fy);
  const double top = Hash(ix, iy) * (1.0 - tx) + Hash(ix + 1, iy) * tx;
  const double bottom = Hash(ix, iy + 1) * (1.0 - tx) + Hash(ix + 1, iy + 1) * tx;
  return top * (1.0 - ty) + bottom * ty;
}

}  // namespace art
