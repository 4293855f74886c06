/*
 * Each frame one ray goes out from each side of the block, and both serve twice: the ray on the
 * hero's side finds who pushes, the opposite one tells whether the way is free. Moves are gathered
 * in a copy of the position and written once at the end.
 */
#include "game/hazards/iceblock.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "game/player/wf_controlls.h"
#include "game/state/tags.h"

namespace game {

namespace {

engine::RaycastHit Ray(const engine::ObjectRef& from, engine::Vec2 direction, float distance) {
  const engine::GameObject* origin = from.Get();
  // An unset side object gives an empty hit, which the helpers below read as no hero and no
  // obstacle.
  if (!origin) return {};
  return engine::Physics().Raycast(origin->transform().position().xy(), direction, distance);
}

// The hero's controller when the ray met the hero's body.
const WF_Controlls* HeroHit(const engine::RaycastHit& hit) {
  engine::GameObject* go = hit.collider ? &hit.collider->gameObject() : nullptr;
  return go && go->CompareTag(tags::kPlayer) ? go->GetComponent<WF_Controlls>() : nullptr;
}

// Something solid closer than the step the block is about to take.
bool Blocks(const engine::RaycastHit& hit, float step) {
  // With a speed of 2 and a frame of 0.02 s the step is 0.04: a wall 0.03 away blocks it, one 0.05
  // away does not. The ray must reach at least one step far, or the wall goes unseen.
  return hit.collider && !hit.collider->isTrigger() && !HeroHit(hit) && hit.distance <= step;
}

}  // namespace

void Iceblock::Describe(engine::TypeBuilder<Iceblock>& t) {
  t.Field("speedL", &Iceblock::speedL)
      .Field("speedR", &Iceblock::speedR)
      .Field("rayDistance", &Iceblock::rayDistance)
      .Field("colLeft", &Iceblock::colLeft)
      .Field("colRight", &Iceblock::colRight);
}

void Iceblock::Update() {
  const float dt = engine::Time().deltaTime;
  const engine::RaycastHit left = Ray(colLeft, {-1, 0}, rayDistance);
  const engine::RaycastHit right = Ray(colRight, {1, 0}, rayDistance);
  engine::Vec3 p = transform().position();
  const WF_Controlls* fromLeft = HeroHit(left);
  if (fromLeft && fromLeft->facingRight && !Blocks(right, speedL * dt)) p.x += speedL * dt;
  const WF_Controlls* fromRight = HeroHit(right);
  // `speedR` is negative, so it is negated to compare as a distance, while the move itself adds it
  // as it is.
  if (fromRight && !fromRight->facingRight && !Blocks(left, -speedR * dt)) p.x += speedR * dt;
  if (p.x != transform().position().x) transform().SetPosition(p);
}

}  // namespace game
