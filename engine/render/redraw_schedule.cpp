#include "engine/render/redraw_schedule.h"

namespace engine {

bool RedrawSchedule::ShouldDraw(const Frame& frame) {
  // Coming back from hidden or into stillness counts as a change to show.
  if (!started_ || frame.activity || frame.hidden != hidden_ || frame.still != still_) lastActivity_ = frame.now;
  started_ = true;
  hidden_ = frame.hidden;
  still_ = frame.still;
  if (hidden_) return false;
  bool draw = !still_ || frame.now - lastActivity_ < kSettle || frame.now - lastDrawn_ >= kStillRedraw;
  if (draw) lastDrawn_ = frame.now;
  return draw;
}

double RedrawSchedule::IdleWait(double now) const {
  if (!started_) return 0;
  if (hidden_) return kHiddenWake;
  if (!still_ || now - lastActivity_ < kSettle) return 0;
  double next = lastDrawn_ + kStillRedraw - now;
  return next > 0 ? next : 0;
}

}  // namespace engine
