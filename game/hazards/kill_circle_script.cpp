/*
 * The rigid body is looked up once in Awake and pushed on in each Update; without one the
 * component does nothing.
 */
#include "game/hazards/kill_circle_script.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/rigid_body.h"

namespace game {

void KillCircleScript::Describe(engine::TypeBuilder<KillCircleScript>&) {}

void KillCircleScript::Awake() { body = gameObject().GetComponent<engine::RigidBody>(); }

void KillCircleScript::Update() {
  if (body) body->AddTorque(kSpin * engine::Time().deltaTime, engine::ForceMode::Force);
}

}  // namespace game
