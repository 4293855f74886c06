// The hero on slopes: he runs up and down them at his flat-ground speed, stands on them without sliding, and
// jumps and lands on them as on flat ground. After each step his feet are set down on a slope (ground_rules.h),
// and while he stands on one gravity is held off him, as the ground's grip would hold him on a gentle one; his
// sprite is drawn with his feet on the ground.
#include <cmath>

#include "engine/core/api.h"
#include "engine/core/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/wf_controlls.h"
#include "game/state/ground_rules.h"
#include "game/state/layer_names.h"

namespace game {

namespace {
using ground::IsSlope;
constexpr float kRising = 0.05f;  // moving up faster than this, he has left the ground
}  // namespace

void WF_Controlls::MeasureFeet() {
  if (!polyCol || polyCol->points().empty()) return;
  float lowest = polyCol->points().front().y;
  for (engine::Vec2 p : polyCol->points()) lowest = std::min(lowest, p.y);
  bool any = false;
  for (engine::Vec2 p : polyCol->points()) {
    if (p.y > lowest + 1e-4f) continue;
    footLeft = any ? std::min(footLeft, p.x) : p.x;
    footRight = any ? std::max(footRight, p.x) : p.x;
    any = true;
  }
}

engine::LayerMask WF_Controlls::FootingMask() const {
  engine::LayerMask mask = whatIsGround;
  const int box = engine::GameLayers().NameToLayer(layers::kBox);
  return box >= 0 ? mask | engine::LayerMask::Of(box) : mask;
}

ground::Bottom WF_Controlls::Feet() const {
  const engine::Vec3 p = transform().position();
  return {p.x + footLeft, p.x + footRight, p.y};
}

engine::GroundHit WF_Controlls::GroundUnderFeet(float below) const {
  const ground::Bottom feet = Feet();
  return engine::Physics().GroundUnder(feet.left, feet.right, feet.y, ground::kLift, below, FootingMask());
}

bool WF_Controlls::SlopeUnderFeet(float below) const {
  const ground::Bottom feet = Feet();
  const float half = std::max(-footLeft, footRight);
  if (!engine::Physics().TiltedNear(feet.left, feet.right, feet.y, ground::kLift, half * ground::kSteepest + below,
                                    FootingMask()))
    return false;
  const engine::GroundHit g = GroundUnderFeet(below);
  if (!g) return false;
  if (IsSlope(g.normal)) return true;
  // At the brow of a hill the body still rests on the flat top by a corner while his middle is over the fall: that
  // is ground too (over a cliff it is not: nothing lies under his middle there).
  const engine::Vec3 p = transform().position();
  const engine::GroundHit under =
      engine::Physics().GroundUnder(p.x, p.x, p.y, 0, half * ground::kSteepest + below, FootingMask());
  return under && IsSlope(under.normal);
}

void WF_Controlls::FollowGround(float runStep) {
  const bool wasOnSlope = onSlope;
  onSlope = false;
  if (!rb2d || rb2d->bodyType() != engine::BodyType::Dynamic || swimming) return;
  engine::Vec2 v = rb2d->velocity();
  if (v.y > kRising) return;  // a jump, a bounce, a push up: off the ground
  const float dt = engine::Time().fixedDeltaTime;
  // The step sideways is the run's and the body's own; a fall this step is taken where it lands, without a skid.
  const ground::Footing foot =
      ground::StepOnto(Feet(), runStep + v.x * dt, -v.y * dt, wasOnSlope, FootingMask(), flatStretch);
  if (!foot.setDown) return;
  engine::Vec3 p = transform().position();
  if (p.y != foot.y) {
    p.y = foot.y;
    transform().SetPosition(p);
  }
  if (!foot.onSlope) {
    if (v.y < 0) rb2d->SetVelocity({v.x, 0});  // stepped off the foot of a slope onto the flat: no drop
    return;
  }
  onSlope = true;
  // Standing on a slope: no fall into it, no slide down it. A landing's slide along the slope stops at once; a push
  // sideways (a punch's dash) slows as the ground's friction would slow it on the flat.
  if (!wasOnSlope) v.x = 0;
  const float grip = std::sqrt(std::max(0.0f, (polyCol ? polyCol->friction() : 0) * foot.ground.collider->friction()));
  const engine::Vec2 gravity = engine::Physics().gravity() * rb2d->gravityScale();
  const float slow = grip * std::fabs(gravity.y) * dt;
  v.x = std::fabs(v.x) <= slow ? 0 : v.x - std::copysign(slow, v.x);
  rb2d->SetVelocity({v.x, 0});
  rb2d->AddForce(-gravity * rb2d->mass(), engine::ForceMode::Force);
}

void WF_Controlls::DrawFeetOnTheGround() {
  if (!spriteR) return;
  spriteR->offset = {0, grounded && !swimming ? -ground::Sink(Feet(), FootingMask()) : 0};
}

}  // namespace game
