// The window's frame cap: a loop whose present does not wait is held to the display's rate; one that the display
// already holds (or that is slower than the display) is never made to wait.
#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using Clock = engine::FramePacer::Clock;
using std::chrono::duration_cast;
using Seconds = std::chrono::duration<double>;

struct Case {
  const char* what;
  double hz;
  bool vsyncClaimed;
  double frameWork;   // seconds from one shown frame to the next, before any pacing
  double expectedFps;
  bool expectPacing;
};

TEST(FramePacerTest, FramesPerSecondOnceSettled) {
  const Case cases[] = {
      {"no vsync, rate unknown", 0, false, 0.002, 60, true},
      {"no vsync, 144 Hz display", 144, false, 0.002, 144, true},
      {"no vsync, slower than the display", 60, false, 0.025, 40, true},
      {"vsync that waits", 60, true, 1.0 / 60, 60, false},
      {"vsync claimed but ignored", 60, true, 0.001, 60, true},
      {"vsync ignored, 75 Hz display", 75, true, 0.001, 75, true},
      {"vsync claimed, frames slower than the display", 60, true, 0.030, 1 / 0.030, false},
  };
  for (const Case& c : cases) {
    Clock::time_point now{};
    int sleeps = 0;
    engine::FramePacer pacer(c.hz, c.vsyncClaimed,
                             {.now = [&] { return now; },
                              .sleepUntil =
                                  [&](Clock::time_point t) {
                                    ++sleeps;
                                    EXPECT_GT(t, now) << c.what << ": sleeps only forward";
                                    now = t;
                                  }});
    const auto work = duration_cast<Clock::duration>(Seconds(c.frameWork));
    int shownInThirdSecond = 0;
    while (now < Clock::time_point{} + std::chrono::seconds(3)) {
      now += work;
      pacer.WaitForFrameTime();
      if (now >= Clock::time_point{} + std::chrono::seconds(2)) ++shownInThirdSecond;
    }
    EXPECT_NEAR(shownInThirdSecond, c.expectedFps, 1.5) << c.what;
    EXPECT_EQ(pacer.pacing(), c.expectPacing) << c.what;
    if (c.frameWork * (c.hz > 0 ? c.hz : 60) >= 1) {
      EXPECT_EQ(sleeps, 0) << c.what << ": a slow loop never waits";
    }
  }
}

TEST(FramePacerTest, ALongStallIsNotMadeUpWithARush) {
  Clock::time_point now{};
  engine::FramePacer pacer(60, false, {.now = [&] { return now; }, .sleepUntil = [&](Clock::time_point t) { now = t; }});
  for (int i = 0; i < 10; ++i) pacer.WaitForFrameTime();
  now += std::chrono::milliseconds(500);  // the window was dragged, the machine was busy
  pacer.WaitForFrameTime();
  const Clock::time_point afterStall = now;
  for (int i = 0; i < 6; ++i) pacer.WaitForFrameTime();
  EXPECT_NEAR(Seconds(now - afterStall).count(), 6.0 / 60, 1e-6) << "frames after a stall keep the display's rate";
}

}  // namespace
