#pragma once
// One slingshot stone of the hero's pool (tag "projectile"). Switched on by the slingshot, it sets off the way the
// hero faces and moves 0.55 units along x every physics step, nothing else, until its trigger meets ground or an
// enemy's kill box; then it bursts, and 0.9 s later switches itself off, back into the pool. A stone that meets
// neither flies on.
// Content: {"type": "ssStoneScript", "playerfacing": ".", "origin": [x, y, z], "spriti": "Stone1/Picture",
//           "trail": "Stone1/Trail", "explosion": "Stone1/Burst"} on an inactive child of the hero's template
//           with a trigger BoxCollider; it leaves the hero when it first wakes.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
class BoxCollider;
class SpriteRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class WF_Controlls;

class ssStoneScript : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ssStoneScript>& t);

  static constexpr float kFlight = 0.55f;      // units along x per physics step
  static constexpr float kScaleX = 0.31227f;   // the stone's x scale facing right

  float speed = 0;                               // signed distance per physics step; 0 once it bursts
  engine::Ref<WF_Controlls> playerfacing;        // the hero, whose facing decides the direction
  engine::Vec3 origin{};                         // where the stone goes when switched on
  engine::Ref<engine::SpriteRenderer> spriti;    // the stone's picture
  engine::Ref<engine::ParticleSystem> trail;     // flight trail
  engine::Ref<engine::ParticleSystem> explosion; // burst

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(const engine::Collision& other) override;

 private:
  engine::Routine Explode();

  engine::BoxCollider* boxi = nullptr;
};

}  // namespace game
