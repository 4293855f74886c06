#pragma once

#include <cstdint>

namespace art {

// Smooth value noise that repeats: Sample(x + period) == Sample(x). Backgrounds and
// tiles use it so their left edge continues their right edge.
class PeriodicNoise {
 public:
  PeriodicNoise(int period, std::uint64_t seed) : period_(period < 1 ? 1 : period), seed_(seed) {}

  // 1D noise in [0, 1] with one lattice point per unit of x.
  double Sample(double x) const;
  // 2D noise in [0, 1], periodic in x and y.
  double Sample(double x, double y) const;
  // Hash of a lattice point in [0, 1), periodic in both coordinates.
  double Hash(int x, int y) const;

 private:
  int Wrap(int v) const { return ((v % period_) + period_) % period_; }

  int period_;
  std::uint64_t seed_;
};

}  // namespace art
