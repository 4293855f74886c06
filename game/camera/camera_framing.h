#pragma once
// Where the stage camera wants the hero in its view, worked out once per physics step from where he is. Three
// parts, each eased or held so that the view never jitters:
// - the look-ahead: the view leads him by `lookAhead` the way he runs. It turns only once he has run
//   `turnDistance` the other way, so a hero who turns back and forth does not swing the view, and it eases from
//   one side to the other over about `aheadTime` (a spring: it sets off gently and settles gently);
// - the rest height: the height of the ground he last stood on. A jump from it leaves the view still until his
//   feet rise `airRise` above it; above that, or below it, the rest follows him step for step in the air;
// - the look-down: the view drops below the rest far enough that the ground he will land on shows `margin` above
//   its bottom edge, but never so far that his head would reach the top of the safe frame. The camera finds that
//   ground: standing, past a ledge ahead of him; falling below the ground he left, under him (none there: the
//   view looks as deep as it can). Through a jump it is held, so jumping on flat ground does not bob the view.
//   The landing ground is kept as a height in the stage, so while he falls toward it the aim stands still.
#include <optional>

#include "engine/core/math.h"

namespace game {

class CameraFraming {
 public:
  struct Settings {
    float lookAhead = 5;
    float turnDistance = 3;
    float aheadTime = 0.6f;
    float airRise = 3.6f;
    float seenBelow = 3.125f;   // how far below his feet the view reaches with the view at rest
    float margin = 1;           // the landing ground shows this far above the view's bottom edge
    float maxLookDown = 4.3f;   // the most the view may drop below the rest
  };
  // What the camera saw of the hero this step.
  struct Sample {
    engine::Vec2 feet;
    bool standing = false;     // on ground (or anything he can stand on)
    bool swimming = false;
    // The height of the ground he will land on: past a ledge ahead when standing, under him in the air; none when
    // standing with no ledge ahead, or in the air with nothing under him.
    std::optional<float> landing;
  };

  static constexpr float kFallStart = 1.0f;  // a fall this far below the last ground is a fall, not a hop

  // Framing for a hero just put at `feet` (a stage start, a respawn): the look-ahead full the way he faces.
  void Reset(engine::Vec2 feet, float facing, const Settings& s);
  void Step(const Sample& hero, const Settings& s, float dt);

  float lookDir() const { return lookDir_; }
  bool standing() const { return standing_; }
  // The offset of the view's aim from his feet in x, and the aim's height, before the camera's own offset.
  float lead() const { return lead_; }
  float aimHeight() const { return rest_ - lookDown_; }
  float lookDown() const { return lookDown_; }

 private:
  void TurnAndLead(float movedX, const Settings& s, float dt);
  void FollowHeight(const Sample& hero, const Settings& s);
  void LookDown(const Sample& hero, float fallSpeed, const Settings& s);

  engine::Vec2 lastFeet_;
  bool standing_ = false;
  float lookDir_ = 1;
  float turnRun_ = 0;        // distance run against the look direction, less what was run back
  float lead_ = 0, leadSpeed_ = 0;
  float rest_ = 0;
  float ground_ = 0;         // height of the last ground he stood on
  std::optional<float> landing_;  // the ground to show, held while he is in the air
  bool deep_ = false;        // falling with no ground under him
  float lookDown_ = 0;
};

}  // namespace game
