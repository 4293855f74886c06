/*
 * Moves a projectile along x each frame and ends it by timer or by impact. OnEnable caches the
 * components, plays the launch sound and schedules the removal. Contact with the player or ground
 * hides the sprite and collider but keeps the object for kBurstTime, so that the burst effect and
 * impact sound have time to play.
 */
#include "game/hazards/fire_ball.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/state/game_master.h"
#include "game/state/tags.h"

namespace game {

void FireBall::Describe(engine::TypeBuilder<FireBall>& t) {
  t.Field("fireFX", &FireBall::fireFX)
      .Field("speed", &FireBall::speed)
      .Field("spawnS", &FireBall::spawnS)
      .Field("destroyS", &FireBall::destroyS)
      .Method("Disabling", &FireBall::Disabling);
}

void FireBall::OnEnable() {
  spriti = gameObject().GetComponent<engine::SpriteRenderer>();
  boxCol = gameObject().GetComponent<engine::BoxCollider>();
  PlayClip(spawnS);
  engine::Destroy(&gameObject(), kLifetime);
}

void FireBall::Update() {
  const engine::Vec3 p = transform().position();
  transform().SetPosition(engine::Vec3{p.x + speed * engine::Time().deltaTime, p.y, p.z});
}

void FireBall::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer) && !other.CompareTag(tags::kGround)) return;
  if (engine::GameObject* fx = fireFX.Get()) fx->SetActive(true);
  PlayClip(destroyS);
  if (boxCol) boxCol->SetEnabled(false);
  if (spriti) spriti->SetVisible(false);
  engine::Destroy(&gameObject(), kBurstTime);
  // Update keeps running until the removal, so a zero speed holds the burst where it hit.
  speed = 0;
}

void FireBall::Disabling() { gameObject().SetActive(false); }

void FireBall::PlayClip(const engine::AudioClip* clip) {
  // Sounds are on when isSoundOn is 0.
  if (GameMaster::isSoundOn != 0) return;
  if (auto* source = gameObject().GetComponent<engine::AudioSource>()) {
    // One source serves both sounds, so the impact clip takes the place of the launch clip.
    source->clip = clip;
    source->Play();
  }
}

}  // namespace game
