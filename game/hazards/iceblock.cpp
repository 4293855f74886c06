#include "game/hazards/iceblock.h"

#include <algorithm>
#include <cmath>

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "game/player/wf_controlls.h"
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

// Something solid closer than the step the block is about to take.
bool Blocks(const engine::RaycastHit& hit, float step) { return hit.collider && !HeroHit(hit) && hit.distance <= step; }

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
  const float bottom = p.y + (boxi->offset().y - boxi->size().y * 0.5f) * transform().localScale().y;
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
  const WF_Controlls* fromLeft = HeroHit(left);
  if (fromLeft && fromLeft->facingRight && !Blocks(right, speedL * dt)) p.x += speedL * dt;
  const WF_Controlls* fromRight = HeroHit(right);
  if (fromRight && !fromRight->facingRight && !Blocks(left, -speedR * dt)) p.x += speedR * dt;
  if (p.x != transform().position().x) transform().SetPosition(p);
}

}  // namespace game
