#pragma once
// The local wall clock as date and time in 100-nanosecond ticks since the start of year 1.
#include <cstdint>
#include <functional>

namespace engine {

constexpr uint64_t kTicksPerSecond = 10'000'000ull;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr uint64_t kUnixEpochTicks = 621'355'968'000'000'000ull;

class Clock {
 public:
  // Local date and time now, in ticks.
  uint64_t NowTicks() const;
  // Tests set a fixed time (or a function of their own); an empty function restores the real clock.
  void Override(std::function<uint64_t()> source) { override_ = std::move(source); }

 private:
  std::function<uint64_t()> override_;
};

Clock& WallClock();

}  // namespace engine
