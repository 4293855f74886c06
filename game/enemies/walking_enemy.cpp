#include "game/enemies/walking_enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/side_collider.h"
#include "game/state/ground_rules.h"

namespace game {

void WalkingEnemy::FixedUpdate() {
  grounded = enemies::GroundUnder(groundCheck, groundRadius, whatIsGround);
  if (!grounded && feetMeasured) grounded = GroundAhead();
  // On a slope nothing pulls it down into the ground or along it: the walk alone moves it.
  if (onSlope && body && body->bodyType() == engine::BodyType::Dynamic) {
    body->SetVelocity({0, 0});
    body->AddForce(-engine::Physics().gravity() * body->gravityScale() * body->mass(), engine::ForceMode::Force);
  }
}

void WalkingEnemy::SetOff() {
  if (startLeft) walkSpeed = -walkSpeed;
}

void WalkingEnemy::MeasureFeet() {
  feetMeasured = true;
  body = gameObject().GetComponent<engine::RigidBody>();
  sprite = gameObject().GetComponent<engine::SpriteRenderer>();
  const auto* box = gameObject().GetComponent<engine::BoxCollider>();
  if (!box) return;
  const engine::Vec2 scale = transform().lossyScale();
  footHalf = std::fabs(box->size().x * scale.x) / 2;
  footY = (box->offset().y - box->size().y / 2) * scale.y;
}

void WalkingEnemy::Walk(float s, bool move) {
  if (!feetMeasured) MeasureFeet();
  if (move) {
    const engine::Vec3 p = transform().position();
    transform().SetPosition(engine::Vec3{p.x + s, p.y, p.z});
  }
  FollowGround(move ? s : 0);
  if ((s >= 0 && !facingRight) || (s < 0 && facingRight)) Flip();
}

void WalkingEnemy::FollowGround(float step) {
  const bool wasOnSlope = onSlope;
  onSlope = false;
  if (!body || body->bodyType() != engine::BodyType::Dynamic || footHalf <= 0) return;
  const engine::Vec2 v = body->velocity();
  if (v.y > 0.05f) return;  // thrown up: not on the ground
  const engine::Vec3 p = transform().position();
  const ground::Bottom bottom{p.x - footHalf, p.x + footHalf, p.y + footY};
  const ground::Footing foot =
      ground::StepOnto(bottom, step, -v.y * engine::Time().deltaTime, wasOnSlope, whatIsGround, flatStretch);
  if (foot.setDown) {
    if (p.y + footY != foot.y) transform().SetPosition(engine::Vec3{p.x, foot.y - footY, p.z});
    if (foot.onSlope) {
      onSlope = true;
      slopePoint = foot.ground.point;
      slopeNormal = foot.ground.normal;
      body->SetVelocity({0, 0});
    } else if (v.y < 0) {
      body->SetVelocity({v.x, 0});  // off a slope's foot onto the flat: no drop
    }
  }
  if (sprite && (foot.nearSlope || sprite->offset.y != 0)) {
    const engine::Vec3 now = transform().position();
    sprite->offset = {0, -ground::Sink({now.x - footHalf, now.x + footHalf, now.y + footY}, whatIsGround)};
  }
}

bool WalkingEnemy::GroundAhead() const {
  const engine::GameObject* check = groundCheck.Get();
  if (!check) return false;
  const engine::Vec2 c = check->transform().position().xy();
  const engine::Vec2 p = transform().position().xy();
  // Over the whole way from its uphill corner to the check point a 1:1 slope falls this far.
  const float reach = (std::fabs(c.x - p.x) + footHalf) * ground::kSteepest + groundRadius;
  const engine::GroundHit hit = engine::Physics().GroundUnder(c.x, c.x, c.y, groundRadius, reach, whatIsGround);
  if (!hit) return false;
  if (ground::IsSlope(hit.normal)) return true;  // the walk goes on down (or up) a slope
  if (!onSlope || !ground::IsWalkable(hit.normal)) return false;
  // Coming down a slope: the flat at its foot lies on or above the slope's line carried on; a cliff's floor below it.
  const float gradient = -slopeNormal.x / slopeNormal.y;
  return hit.point.y >= slopePoint.y + gradient * (c.x - slopePoint.x) - groundRadius;
}

bool WalkingEnemy::WallAhead() const {
  const SideCollider* wall = rCol.Get();
  const auto* sensor = wall ? wall->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
  if (!sensor) return true;
  const engine::Transform& t = wall->transform();
  const engine::Vec2 half = sensor->size() / 2;
  const engine::Vec2 a = t.TransformPoint(sensor->offset() - half), b = t.TransformPoint(sensor->offset() + half);
  const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
  const float front = facingRight ? std::max(a.x, b.x) : std::min(a.x, b.x);
  const float from = transform().position().x;
  const float beyond = front + (facingRight ? 0.1f : -0.1f);  // a slope just under the sensor's front corner
  // Across the sensor's height, from the middle of the body forward: a steep face is a wall, a slope is not.
  bool walkable = false;
  constexpr float kInset = 0.01f;
  for (float y : {bottom + kInset, (bottom + top) / 2, top - kInset}) {
    const engine::RaycastHit hit = engine::Physics().Linecast({from, y}, {beyond, y}, whatIsGround);
    if (!hit || hit.collider->isTrigger()) continue;
    if (!ground::IsWalkable(hit.normal)) return true;
    walkable = true;
  }
  if (walkable) return false;
  // Nothing in the way across its height: the sensor's bottom only grazed the ground it walks onto (the brow of a
  // hill), unless nothing walkable is there either, and then it met what the lines could not see: a wall.
  const engine::GroundHit under = engine::Physics().GroundUnder(std::min(a.x, b.x), std::max(a.x, b.x), top, 0,
                                                                top - bottom + ground::kReach, whatIsGround);
  return !(under && ground::IsWalkable(under.normal));
}

void WalkingEnemy::TurnAtWall() {
  SideCollider* wall = rCol.Get();
  if (!wall || !wall->hitSomething) return;
  wall->hitSomething = false;
  if (feetMeasured && !WallAhead()) return;  // a slope to walk up, not a wall
  walkSpeed = -walkSpeed;
}

void WalkingEnemy::TurnAtLedge() {
  if (!grounded && canFlip && isGroundUnit) {
    canFlip = false;
    walkSpeed = -walkSpeed;
  }
}

void WalkingEnemy::Flip() {
  facingRight = !facingRight;
  enemies::MirrorX(transform());
  engine::StartRoutine(*this, FlipOn());
}

engine::Routine WalkingEnemy::FlipOn() {
  co_await engine::Wait{0.2f};
  canFlip = true;
}

}  // namespace game
