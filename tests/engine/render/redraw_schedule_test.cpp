// When the window's picture is drawn and how long the loop sleeps: every frame in play, never while hidden,
// a few times a second on a pause screen where nothing happens, and at once again after any event.
#include "engine/render/redraw_schedule.h"

#include <gtest/gtest.h>

namespace {

using Schedule = engine::RedrawSchedule;

// Runs frames at 60 a second, sleeping as the schedule asks, and counts the pictures drawn in `seconds`.
struct Loop {
  Schedule schedule;
  double now = 100;
  int frames = 0, drawn = 0;
  void Run(double seconds, bool hidden, bool still, bool eventEachFrame = false) {
    double end = now + seconds;
    while (now < end) {
      now += schedule.IdleWait(now);
      ++frames;
      if (schedule.ShouldDraw({now, hidden, still, eventEachFrame})) ++drawn;
      now += 1.0 / 60;
    }
  }
};

TEST(RedrawScheduleTest, PicturesAndFramesPerState) {
  struct Case {
    const char* what;
    bool hidden, still, events;
    int minDrawn, maxDrawn, maxFrames;
  };
  const Case cases[] = {
      {"playing", false, false, false, 119, 121, 121},
      {"hidden", true, false, false, 0, 0, 5},
      {"hidden and paused", true, true, false, 0, 0, 5},
      {"paused, nothing happens", false, true, false, 30, 40, 40},
      {"paused, keys pressed all along", false, true, true, 119, 121, 121},
  };
  for (const Case& c : cases) {
    Loop loop;
    loop.Run(2, c.hidden, c.still, c.events);
    EXPECT_GE(loop.drawn, c.minDrawn) << c.what;
    EXPECT_LE(loop.drawn, c.maxDrawn) << c.what;
    EXPECT_LE(loop.frames, c.maxFrames) << c.what << ": the loop sleeps instead of spinning";
  }
}

TEST(RedrawScheduleTest, ChangesAreShownAtOnce) {
  Loop loop;
  loop.Run(3, false, true);  // a settled pause screen
  ASSERT_GT(loop.schedule.IdleWait(loop.now), 0);
  EXPECT_TRUE(loop.schedule.ShouldDraw({loop.now, false, true, true})) << "a key press redraws at once";
  EXPECT_EQ(loop.schedule.IdleWait(loop.now + 0.01), 0) << "and full rate follows for a moment";

  loop.Run(3, true, true);  // hidden
  EXPECT_TRUE(loop.schedule.ShouldDraw({loop.now, false, true, false})) << "shown again: drawn at once";
  EXPECT_EQ(loop.schedule.IdleWait(loop.now + 0.01), 0) << "coming back counts as activity: full rate for a moment";

  loop.Run(3, false, true);
  EXPECT_TRUE(loop.schedule.ShouldDraw({loop.now, false, false, false})) << "leaving the pause: drawn at once";
  EXPECT_EQ(loop.schedule.IdleWait(loop.now), 0);
}

}  // namespace
