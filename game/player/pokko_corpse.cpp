/*
 * Gives a body its one throw on Awake, and does nothing when the object has no RigidBody.
 */
#include "game/player/pokko_corpse.h"

#include "engine/content/type_info.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/random.h"

namespace game {

void PokkoCorpse::Describe(engine::TypeBuilder<PokkoCorpse>&) {}

void PokkoCorpse::Awake() {
  engine::RigidBody* body = gameObject().GetComponent<engine::RigidBody>();
  if (!body) return;
  body->AddForce({0, kUpForce});
  // The upper end is excluded, so whole values run from -300 to 299.
  body->AddForce({static_cast<float>(engine::Random().Range(kSideForceMin, kSideForceMax)), 0});
  body->AddTorque(kTorque);
}

}  // namespace game
