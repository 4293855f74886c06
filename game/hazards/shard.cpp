/*
 * One sideways force, one upward force and one torque are applied once at the start; without a
 * rigid body the piece gets none.
 */
#include "game/hazards/shard.h"

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/random.h"

namespace game {

void Shard::Describe(engine::TypeBuilder<Shard>&) {}

void Shard::Start() {
  auto* body = gameObject().GetComponent<engine::RigidBody>();
  if (!body) return;
  engine::RandomSource& random = engine::Random();
  // The sideways range spans zero, so pieces scatter both ways.
  body->AddForce({random.Range(-300.0f, 300.0f), 0});
  body->AddForce({0, random.Range(340.0f, 500.0f)});
  body->AddTorque(random.Range(120.0f, 260.0f));
}

}  // namespace game
