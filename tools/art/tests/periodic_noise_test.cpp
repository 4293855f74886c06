/*
 * Checks that the noise repeats after its period along both axes, keeps within 0 to 1 and depends
 * on its seed.
 */
#include "periodic_noise.h"

#include <gtest/gtest.h>

namespace art {
namespace {

TEST(PeriodicNoiseTest, RepeatsAfterItsPeriodAndStaysInRange) {
  const PeriodicNoise noise(12, 99);
  // The 0.37 step samples between whole numbers, and starting at -20 covers negative positions.
  for (double x = -20.0; x < 20.0; x += 0.37) {
    EXPECT_NEAR(noise.Sample(x), noise.Sample(x + 12.0), 1e-12) << x;
    EXPECT_NEAR(noise.Sample(x, 3.3), noise.Sample(x - 24.0, 3.3 + 12.0), 1e-12) << x;
    EXPECT_GE(noise.Sample(x), 0.0);
    EXPECT_LE(noise.Sample(x), 1.0);
  }
}

TEST(PeriodicNoiseTest, SeedsGiveDifferentNoise) {
  const PeriodicNoise a(16, 1);
  const PeriodicNoise b(16, 2);
  int differing = 0;
  for (int x = 0; x < 16; ++x) differing += a.Hash(x, 0) != b.Hash(x, 0);
  // Leaves room for a few chance matches among the 16 hashes.
  EXPECT_GT(differing, 12);
}

}  // namespace
}  // namespace art
