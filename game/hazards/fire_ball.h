#pragma once
// A fireball: flies straight along x at `speed` units a second and bursts on the hero or on ground: its burst
// effect shows, its impact sound plays, it goes invisible and stops colliding, and it is removed 1.5 s later. One
// that meets neither is removed 7.5 s after it was launched. Every other collider (boxes, enemies, other
// fireballs) lets it pass. What it does to the hero is the hero's, by the tag the content gives it.
// Content: {"type": "FireBall", "fireFX": "Burst", "speed": 6, "spawnS": "sounds/fireball.wav",
//           "destroyS": "sounds/fireball_hit.wav"} with a SpriteRenderer, a trigger BoxCollider and an AudioSource;
//           `fireFX` an inactive child.
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class BoxCollider;
class SpriteRenderer;
struct AudioClip;
}  // namespace engine

namespace game {

class FireBall : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<FireBall>& t);

  static constexpr float kLifetime = 7.5f;     // seconds from launch to removal
  static constexpr float kBurstTime = 1.5f;    // seconds from impact to removal

  engine::ObjectRef fireFX;                     // burst effect, switched on at impact
  float speed = 0;                              // units/s, positive to the right; 0 after impact
  const engine::AudioClip* spawnS = nullptr;    // launch sound
  const engine::AudioClip* destroyS = nullptr;  // impact sound

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(const engine::Collision& other) override;

 private:
  // Switches the fireball's object off (content may call it by name; the fireball itself never does).
  void Disabling();
  void PlayClip(const engine::AudioClip* clip);

  engine::SpriteRenderer* spriti = nullptr;
  engine::BoxCollider* boxCol = nullptr;
};

}  // namespace game
