/*
 * Throws a coin each time its object is enabled, then lets it settle on the ground. OnEnable
 * resets the state, applies the push and starts PickupGo, which opens first the ground test and
 * then the pickup trigger. Update turns the result of that test into a body type every frame.
 */
#include "game/pickups/chest_coin.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/random.h"
#include "game/state/layer_names.h"

namespace game {

void ChestCoin::Describe(engine::TypeBuilder<ChestCoin>& t) {
  t.Field("treasureCoin", &ChestCoin::treasureCoin).Field("grounder", &ChestCoin::grounder);
}

void ChestCoin::OnEnable() {
  grounderenabled = false;
  grounded = false;  // a coin switched on again is thrown again, not left frozen where it lay
  boxi = gameObject().GetComponent<engine::BoxCollider>();
  body = gameObject().GetComponent<engine::RigidBody>();
  if (boxi) boxi->SetEnabled(false);
  engine::RandomSource& random = engine::Random();
  if (body) {
    // A coin that had settled is still Static, and forces do not move a static body, so the type
    // changes before the push.
    body->SetBodyType(engine::BodyType::Dynamic);
    body->AddForce({random.Range(-150.0f, 150.0f), 0});
    body->AddForce({0, treasureCoin ? random.Range(440.0f, 550.0f) : random.Range(340.0f, 500.0f)});
  }
  engine::StartRoutine(*this, PickupGo());
}

engine::Routine ChestCoin::PickupGo() {
  co_await engine::Wait{kGroundTestAfter};
  grounderenabled = true;
  // This wait is only the remainder: 0.56 - 0.36 = 0.20 s more.
  co_await engine::Wait{kCollectableAfter - kGroundTestAfter};
  if (boxi) boxi->SetEnabled(true);
}

void ChestCoin::Update() {
  if (grounderenabled) {
    const engine::GameObject* bottom = grounder.Get();
    // Without a `grounder` the circle is centred on the coin itself.
    const engine::Vec2 centre = bottom ? bottom->transform().position().xy() : transform().position().xy();
    const int groundLayer = engine::GameLayers().NameToLayer(layers::kGround);
    grounded = engine::Physics().OverlapCircle(centre, kGroundRadius, engine::LayerMask::Of(groundLayer)) != nullptr;
  }
  if (!body) return;
  const engine::BodyType wanted = grounded ? engine::BodyType::Static : engine::BodyType::Dynamic;
  // The type is set only when it differs, not on every frame.
  if (body->bodyType() != wanted) body->SetBodyType(wanted);
}

}  // namespace game
