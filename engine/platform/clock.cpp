/*
 * Converts the system's UTC time to local date and time in ticks, unless an override supplies
 * them.
 */
#include "engine/platform/clock.h"

#include <chrono>
#include <ctime>

namespace engine {

uint64_t Clock::NowTicks() const {
  if (override_) return override_();
  using namespace std::chrono;
  auto now = system_clock::now();
  auto sinceEpoch = duration_cast<microseconds>(now.time_since_epoch()).count();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // One hour ahead of UTC, tm_gmtoff is 3600 and adds 3,600,000,000 microseconds; each microsecond
  // is ten ticks.
  int64_t localMicros = sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * 1'000'000;
  return kUnixEpochTicks + static_cast<uint64_t>(localMicros) * 10;
}

Clock& WallClock() {
  static Clock clock;
  return clock;
}

}  // namespace engine
