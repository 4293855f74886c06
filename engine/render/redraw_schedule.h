#pragma once
// When a window's picture is worth drawing, and how long the frame loop may sleep, waking on events, before the
// next frame. Nothing here touches the game: it only saves drawing (and battery) while nothing on screen moves.
//   - hidden or minimised: nothing is drawn; the loop wakes on an event, or at the latest every kHiddenWake;
//   - game time standing still (the pause screen) and no event for kSettle: the picture is drawn again every
//     kStillRedraw, and the loop sleeps in between;
//   - otherwise, and for kSettle after any event (a key, the mouse, the window shown or uncovered), every frame.
namespace engine {

class RedrawSchedule {
 public:
  static constexpr double kHiddenWake = 0.5;
  static constexpr double kStillRedraw = 0.25;
  static constexpr double kSettle = 0.5;

  struct Frame {
    double now = 0;         // seconds on any steady clock
    bool hidden = false;    // the window is hidden or minimised
    bool still = false;     // game time stands still and nothing runs on real time
    bool activity = false;  // an event arrived this frame
  };

  // Once a frame, before drawing.
  bool ShouldDraw(const Frame& frame);
  // Seconds to wait for an event before the next frame; 0 runs it at once.
  double IdleWait(double now) const;

 private:
  bool hidden_ = false, still_ = false;
  bool started_ = false;
  double lastActivity_ = 0, lastDrawn_ = 0;
};

}  // namespace engine
