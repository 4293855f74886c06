#pragma once
// Keeps a window's frame loop at the display's rate when showing a picture does not wait for the display: vsync
// refused, unavailable, or accepted and then ignored (software OpenGL under a virtual display does that). Without
// it such a loop spins at hundreds of frames a second for a picture that changes sixty times.
//
//   FramePacer pacer(refreshHz, rendererClaimsVsync);
//   ... draw ...
//   pacer.WaitForFrameTime();   // sleeps until this frame's time when the loop runs ahead of the display
//   ... present ...
// Waiting before the present, not after it, shows the frames at even times however long each took to draw.
//
// A renderer that claims vsync is trusted until most of a second's frames come back in under three quarters of a
// frame time; from then on the pacer keeps the time itself.
#include <chrono>
#include <functional>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kDefaultHz = 60;
  static constexpr int kProbeFrames = 60;

  // The clock and the sleep, replaceable for tests; empty ones are the steady clock and a real sleep.
  struct Hooks {
    std::function<Clock::time_point()> now;
    std::function<void(Clock::time_point)> sleepUntil;
  };

  // `hz` of 0 or less (unknown) paces at 60.
  FramePacer(double hz, bool vsyncClaimed) : FramePacer(hz, vsyncClaimed, Hooks{}) {}
  FramePacer(double hz, bool vsyncClaimed, Hooks hooks);

  void WaitForFrameTime();
  bool pacing() const { return pacing_; }
  Clock::duration period() const { return period_; }

 private:
  Hooks hooks_;
  Clock::duration period_;
  bool pacing_;
  bool started_ = false;
  Clock::time_point last_;      // when the previous frame was shown
  Clock::time_point deadline_;  // when the next may be shown (while pacing)
  int probed_ = 0, early_ = 0;
};

}  // namespace engine
