#include "engine/platform/frame_pacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double hz, bool vsyncClaimed, Hooks hooks)
    : hooks_(std::move(hooks)),
      period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (hz > 0 ? hz : kDefaultHz)))),
      pacing_(!vsyncClaimed) {
  if (!hooks_.now) hooks_.now = [] { return Clock::now(); };
  if (!hooks_.sleepUntil) hooks_.sleepUntil = [](Clock::time_point t) { std::this_thread::sleep_until(t); };
}

void FramePacer::WaitForFrameTime() {
  Clock::time_point now = hooks_.now();
  if (!started_) {
    started_ = true;
    last_ = deadline_ = now;
    if (pacing_) deadline_ += period_;
    return;
  }
  if (!pacing_) {
    // Trusting vsync: count the frames that came back much sooner than the display could have shown them.
    if (now - last_ < period_ * 3 / 4) ++early_;
    last_ = now;
    if (++probed_ < kProbeFrames) return;
    pacing_ = early_ * 2 > probed_;
    probed_ = early_ = 0;
    if (!pacing_) return;
    deadline_ = now;
  }
  // The next frame time, one period after the last; a loop that fell behind by more than a frame starts afresh
  // instead of rushing to catch up.
  if (now < deadline_) {
    hooks_.sleepUntil(deadline_);
    now = deadline_;
  }
  deadline_ = now - deadline_ > period_ ? now + period_ : deadline_ + period_;
  last_ = now;
}

}  // namespace engine
