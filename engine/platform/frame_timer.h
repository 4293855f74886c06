#pragma once
// Real time between frames for the app loop: measured in a window, exactly 1/60 s in headless runs so that every
// headless run with the same seed and input is identical.
#include <chrono>
#include <optional>

namespace engine {

class FrameTimer {
 public:
  static constexpr float kHeadlessFrame = 1.0f / 60;

  explicit FrameTimer(bool fixed) : fixed_(fixed) {}
  // Seconds since the previous call (the first call gives 1/60).
  float RealFrameSeconds();
  // The next call measures from now (after the loop slept through time that must not count).
  void Restart();

 private:
  bool fixed_;
  std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace engine
