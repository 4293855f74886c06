#include "game/camera/camera_framing.h"

#include <algorithm>

namespace game {

void CameraFraming::Reset(engine::Vec2 feet, float facing, const Settings& s) {
  lastFeet_ = feet;
  standing_ = false;
  lookDir_ = facing < 0 ? -1.0f : 1.0f;
  turnRun_ = 0;
  lead_ = lookDir_ * s.lookAhead;
  leadSpeed_ = 0;
  rest_ = ground_ = feet.y;
  landing_.reset();
  deep_ = false;
  lookDown_ = 0;
}

void CameraFraming::Step(const Sample& hero, const Settings& s, float dt) {
  const engine::Vec2 moved = hero.feet - lastFeet_;
  lastFeet_ = hero.feet;
  standing_ = hero.standing;
  TurnAndLead(moved.x, s, dt);
  FollowHeight(hero, s);
  LookDown(hero, dt > 0 ? -moved.y / dt : 0, s);
}

void CameraFraming::TurnAndLead(float movedX, const Settings& s, float dt) {
  // Running back cancels running away, so only a run the other way that lasts turns the view.
  turnRun_ = std::max(0.0f, turnRun_ - movedX * lookDir_);
  if (turnRun_ > s.turnDistance) {
    lookDir_ = -lookDir_;
    turnRun_ = 0;
  }
  lead_ = engine::SmoothDamp(lead_, lookDir_ * s.lookAhead, leadSpeed_, s.aheadTime, dt);
}

void CameraFraming::FollowHeight(const Sample& hero, const Settings& s) {
  const float y = hero.feet.y;
  if (hero.standing) {
    // Standing, the rest is his ground; the camera eases to it (a landing higher up, a slope, a lift).
    rest_ = ground_ = y;
    return;
  }
  // In the air or the water the rest holds while he stays between it and airRise above it.
  if (y > rest_ + s.airRise) rest_ = y - s.airRise;
  if (y < rest_) rest_ = y;
}

void CameraFraming::LookDown(const Sample& hero, float fallSpeed, const Settings& s) {
  const bool falling = !hero.standing && hero.feet.y < ground_ - kFallStart && fallSpeed > 0;
  if (hero.swimming) {
    landing_.reset();
    deep_ = false;
  } else if (hero.standing || falling) {
    landing_ = hero.landing;
    deep_ = falling && !hero.landing;
  }
  float drop = 0;
  if (deep_) {
    drop = s.maxLookDown;
  } else if (landing_) {
    drop = (rest_ - *landing_) + s.margin - s.seenBelow;  // how much more than the view at rest must show
  }
  lookDown_ = engine::Clamp(drop, 0, s.maxLookDown);
}

}  // namespace game
