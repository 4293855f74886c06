#pragma once
// A coin thrown out of a chest. Each time it is switched on it is flung up (harder for a `treasureCoin`) with a
// random sideways push, its pickup trigger off; 0.36 s later it starts testing a small circle at its bottom
// (`grounder`) against the ground, and 0.56 s after the throw it can be collected. It freezes where that circle
// touches ground and falls again if the ground goes away. The coin itself is the object's CoinCollect.
//
//   Content fields: "treasureCoin" (bool), "grounder" (object: the bottom of the coin).
//   The object carries a dynamic rigid body and the coin's box trigger.
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
class BoxCollider;
class RigidBody;
}  // namespace engine

namespace game {

class ChestCoin : public engine::Behaviour {
 public:
  static constexpr float kGroundRadius = 0.1f;
  static constexpr float kGroundTestAfter = 0.36f;
  static constexpr float kCollectableAfter = 0.56f;

  static void Describe(engine::TypeBuilder<ChestCoin>& t);

  bool treasureCoin = false;
  engine::ObjectRef grounder;

  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine PickupGo();

  bool grounderenabled = false;
  bool grounded = false;
  engine::BoxCollider* boxi = nullptr;
  engine::RigidBody* body = nullptr;
};

}  // namespace game
