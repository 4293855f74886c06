/*
 * Flies a pooled stone in a straight line and ends its flight in a burst. OnEnable restores the
 * collider, picture, trail, scale and direction, because Explode left the stone hidden with its
 * collider off. FixedUpdate then moves it by speed until a contact sets that to zero, and Explode
 * finally deactivates the object, which is how the slingshot recognises a free stone.
 */
#include "game/player/ss_stone_script.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/wf_controlls.h"
#include "game/state/tags.h"

namespace game {

void ssStoneScript::Describe(engine::TypeBuilder<ssStoneScript>& t) {
  t.Field("speed", &ssStoneScript::speed)
      .Field("playerfacing", &ssStoneScript::playerfacing)
      .Field("origin", &ssStoneScript::origin)
      .Field("spriti", &ssStoneScript::spriti)
      .Field("trail", &ssStoneScript::trail)
      .Field("explosion", &ssStoneScript::explosion);
}

void ssStoneScript::Awake() {
  boxi = gameObject().GetComponent<engine::BoxCollider>();
  // Carried by the hero it would run with him: a stone in flight belongs to the world.
  transform().SetParent(nullptr);
}

void ssStoneScript::OnEnable() {
  if (boxi) boxi->SetEnabled(true);
  engine::Vec3 scale = transform().localScale();
  scale.x = kScaleX;
  transform().SetLocalScale(scale);
  // A fired stone does not stay here: SlingShot moves it to the hero right after activating it.
  transform().SetPosition(origin);
  if (engine::SpriteRenderer* s = spriti.Get()) s->SetVisible(true);
  if (engine::ParticleSystem* p = trail.Get()) p->Play();
  const WF_Controlls* hero = playerfacing.Get();
  // Without a hero reference the stone flies right.
  if (!hero || hero->facingRight) {
    speed = kFlight;
  } else {
    speed = -kFlight;
    scale.x = -kScaleX;
    // The local scale is a copy, so the mirrored x has to be written back.
    transform().SetLocalScale(scale);
  }
}

void ssStoneScript::OnDisable() {
  if (boxi) boxi->SetEnabled(true);
}

void ssStoneScript::FixedUpdate() {
  const engine::Vec3 p = transform().position();
  transform().SetPosition(engine::Vec3{p.x + speed, p.y, p.z});
}

void ssStoneScript::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kGround) && !other.CompareTag(tags::kKillBox)) return;
  // FixedUpdate keeps running during the burst and now adds 0.
  speed = 0;
  engine::StartRoutine(*this, Explode());
}

engine::Routine ssStoneScript::Explode() {
  if (boxi) boxi->SetEnabled(false);
  if (engine::SpriteRenderer* s = spriti.Get()) s->SetVisible(false);
  if (engine::ParticleSystem* p = trail.Get()) p->Stop();
  if (engine::ParticleSystem* p = explosion.Get()) p->Play();
  co_await engine::Wait{0.9f};
  gameObject().SetActive(false);
}

}  // namespace game
