#include "game/hazards/iceblock.h"

#include <algorithm>
#include <cmath>

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "game/player/wf_controlls.h"
#include "game/state/ground_rules.h"
#include "game/state/layer_names.h"
#include "game/state/tags.h"

namespace game {

namespace {

// Rays see solid colliders only: a trigger zone (a checkpoint's) neither hides the hero nor stops the block.
engine::RaycastHit Ray(engine::Vec2 from, engine::Vec2 direction, float distance) {
  return engine::Physics().Raycast(from, direction, distance, engine::LayerMask::All(),
                                   engine::PhysicsWorld::Triggers::Skip);
}

engine::RaycastHit Ray(const engine::ObjectRef& from, engine::Vec2 direction, float distance) {
  const engine::GameObject* origin = from.Get();
  if (!origin) return {};
  return Ray(origin->transform().position().xy(), direction, distance);
}

// The hero's controller when the ray met the hero's body.
const WF_Controlls* HeroHit(const engine::RaycastHit& hit) {
  engine::GameObject* go = hit.collider ? &hit.collider->gameObject() : nullptr;
  return go && go->CompareTag(tags::kPlayer) ? go->GetComponent<WF_Controlls>() : nullptr;
}

// Something solid closer than the step the block is about to take; a slope it can slide up is not in the way (on
// a steep one the ray starts inside the rise the block is sliding up).
bool Blocks(const engine::RaycastHit& hit, float step, bool onSlope) {
  return hit.collider && !HeroHit(hit) && hit.distance <= step && !ground::IsWalkable(hit.normal) &&
         !(onSlope && hit.distance == 0);
}

}  // namespace

void Iceblock::Describe(engine::TypeBuilder<Iceblock>& t) {
  t.Field("speedL", &Iceblock::speedL)
      .Field("speedR", &Iceblock::speedR)
      .Field("rayDistance", &Iceblock::rayDistance)
      .Field("colLeft", &Iceblock::colLeft)
      .Field("colRight", &Iceblock::colRight);
}

void Iceblock::Awake() { boxi = gameObject().GetComponent<engine::BoxCollider>(); }

float Iceblock::DropBelow(float fall) const {
  if (!boxi) return 0;
  // Three rays down from just under its bottom, at its middle and near its ends: while any meets ground within
  // the fall it rests on that ground (on a ledge's end it rests until it is clear of it).
  const engine::Vec3 p = transform().position();
  const float halfWidth = boxi->size().x * 0.5f * std::abs(transform().localScale().x) - kEdgeInset;
  const float bottom = Bottom(p.y);
  float drop = fall;
  for (const float dx : {-halfWidth, 0.0f, halfWidth}) {
    const engine::RaycastHit hit = Ray({p.x + boxi->offset().x + dx, bottom - kUnder}, {0, -1}, fall);
    // A ray that starts inside ground finds the block already resting on it.
    if (hit.collider) drop = std::min(drop, hit.distance > 0 ? hit.distance + kUnder : 0.0f);
  }
  return drop;
}

void Iceblock::Update() {
  const float dt = engine::Time().deltaTime;
  // Nothing under it: it falls as everything falls, and lands on what it meets.
  fallSpeed += std::abs(engine::Physics().gravity().y) * dt;
  const float drop = DropBelow(fallSpeed * dt);
  if (drop < fallSpeed * dt) fallSpeed = 0;
  if (drop > 0) {
    const engine::Vec3 here = transform().position();
    transform().SetPosition(engine::Vec3{here.x, here.y - drop, here.z});
  }

  const engine::RaycastHit left = Ray(colLeft, {-1, 0}, rayDistance);
  const engine::RaycastHit right = Ray(colRight, {1, 0}, rayDistance);
  engine::Vec3 p = transform().position();
  const engine::GroundHit under = GroundUnderBlock(p, ground::kReach);
  onSlope = under && ground::IsSlope(under.normal);
  const WF_Controlls* fromLeft = HeroBeside(left, colLeft, {-1, 0});
  if (fromLeft && fromLeft->facingRight && !Blocks(right, speedL * dt, onSlope)) p.x += speedL * dt;
  const WF_Controlls* fromRight = HeroBeside(right, colRight, {1, 0});
  if (fromRight && !fromRight->facingRight && !Blocks(left, -speedR * dt, onSlope)) p.x += speedR * dt;
  if (p.x != transform().position().x) {
    p.y = FollowGround(p, p.x - transform().position().x);
    transform().SetPosition(p);
  }
}

float Iceblock::Bottom(float y) const {
  return y + (boxi->offset().y - boxi->size().y * 0.5f) * transform().localScale().y;
}

const WF_Controlls* Iceblock::HeroBeside(const engine::RaycastHit& sideRay, const engine::ObjectRef& side,
                                         engine::Vec2 direction) const {
  if (const WF_Controlls* hero = HeroHit(sideRay)) return hero;
  const engine::GameObject* origin = side.Get();
  if (!onSlope || !origin || !boxi) return nullptr;
  // On a slope the hero beside it stands higher (uphill) or lower (downhill) than on the flat: look for him all
  // along that side.
  constexpr float kSpacing = 0.3f;
  const float bottom = Bottom(transform().position().y), height = boxi->size().y * transform().localScale().y;
  for (float y = bottom + kSpacing / 2; y < bottom + height; y += kSpacing)
    if (const WF_Controlls* hero = HeroHit(Ray({origin->transform().position().x, y}, direction, rayDistance)))
      return hero;
  return nullptr;
}

engine::GroundHit Iceblock::GroundUnderBlock(engine::Vec3 at, float below) const {
  if (!boxi) return {};
  const engine::Layers& layers = engine::GameLayers();
  const engine::LayerMask ground = engine::LayerMask::Of(layers.NameToLayer(layers::kGround)) |
                                   engine::LayerMask::Of(layers.NameToLayer(layers::kBox));
  // Under its middle: on a slope the block sits there, its uphill side in the rise and its downhill side over the
  // fall, so a hero pushing from either side meets its side about as high as on the flat.
  const float halfWidth = boxi->size().x * 0.5f * std::abs(transform().localScale().x);
  const float lift = std::max(ground::kLift, halfWidth);
  engine::PhysicsWorld& physics = engine::Physics();
  // Off slopes only the cheap look for one, as on every flat floor.
  if (!onSlope && !physics.TiltedNear(at.x - halfWidth, at.x + halfWidth, Bottom(at.y), lift, below, ground)) return {};
  return physics.GroundUnder(at.x, at.x, Bottom(at.y), lift, below, ground);
}

float Iceblock::FollowGround(engine::Vec3 at, float dx) {
  const bool wasOnSlope = onSlope;
  const engine::GroundHit g = GroundUnderBlock(at, std::fabs(dx) * ground::kSteepest + ground::kReach);
  onSlope = g && ground::IsSlope(g.normal);
  if (!g || !ground::IsWalkable(g.normal)) return at.y;
  // On the flat it keeps its height as it always has; on a slope, or stepping off one's foot, it sits on the ground.
  return onSlope || wasOnSlope ? at.y + (g.point.y - Bottom(at.y)) : at.y;
}

}  // namespace game
