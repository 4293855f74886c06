// The hero's hearts: a heart gained, a heart lost to an enemy, every heart lost to a fall, the hurt tint and the
// short invulnerability after a hit, death (hidden hero, corpse, camera shake, slow motion) and the respawn at the
// last spawn point. The HUD shows the hearts; the hero only drives their indicators and the hit flash.
#include "engine/core/api.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/camera_follow.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/state/anim_params.h"
#include "game/state/game_master.h"

namespace game {

namespace {
constexpr int kMostHearts = 6;
constexpr int kRespawnHearts = 3;
constexpr float kDeathTimeScale = 0.3f;
constexpr float kRespawnHeight = 2;  // the hero comes back this far above the spawn point
}  // namespace

void WF_Controlls::HealthUp() {
  const int h = health;
  const int most = GameMaster::maxHp;
  if (most < 3 || most > kMostHearts || h >= most) return;
  if (h >= 1 && h <= kMostHearts - 1) HeartTrigger(h + 1, anims::hud::kHeartUp);
  health = h + 1;
}

void WF_Controlls::HealthDown() {
  const int h = health;
  if (h < 1) return;
  if (h == 1) {
    HeartTrigger(1, anims::hud::kHeartDown);
    Die();
  } else if (h <= kMostHearts) {
    Tint(hitCol);
    engine::StartRoutine(*this, RecoverFromHit());
    HeartTrigger(h, anims::hud::kHeartDown);
    CameraFollow::ShakeCamera(0.2f, 0.15f);
  }
  health = h - 1;
  FlashTrigger();
}

void WF_Controlls::HealthGone() {
  const int h = health;
  if (h >= 1 && h <= kMostHearts)
    for (int k = 1; k <= h; ++k) HeartTrigger(k, anims::hud::kHeartDown);
  health = 0;
  FlashTrigger();
  Die();
}

void WF_Controlls::Respawning() { engine::StartRoutine(*this, Respawn()); }

engine::Routine WF_Controlls::RecoverFromHit() {
  co_await engine::Wait(0.6f);
  if (engine::GameObject* f = feet.Get()) f->SetActive(true);
  co_await engine::Wait(0.8f);
  Tint(defaultCol);
  canGetHit = true;
}

engine::Routine WF_Controlls::Respawn() {
  RefillForRespawn();
  co_await engine::Wait(1.4f);

  if (hudScript) hudScript->RespawnHP();
  transform().SetPosition(engine::Vec3{spawnPoint.x, spawnPoint.y + kRespawnHeight, 0});
  co_await engine::Wait(0.6f);

  ComeBack();
  if (hudScript)
    if (engine::GameObject* controls = hudScript->touchControls.Get()) controls->SetActive(true);
  co_await engine::Wait(1.0f);

  canGetHit = true;
}

void WF_Controlls::ExtraSpawning() { engine::StartRoutine(*this, ExtraSpawn()); }

// Like the respawn, but straight onto the spawn point; the hearts come back at once, so the HUD does not take the
// hero for dead again while he is still hidden.
engine::Routine WF_Controlls::ExtraSpawn() {
  giveExtraLife = false;
  RefillForRespawn();
  co_await engine::Wait(0.1f);

  engine::Time().timeScale = 1;
  co_await engine::Wait(1.0f);

  if (hudScript) hudScript->RespawnHP();
  transform().SetPosition(spawnPoint);
  ComeBack();
  co_await engine::Wait(1.0f);

  canGetHit = true;
}

// Three hearts again, the normal tint, and no input left over from before the death.
void WF_Controlls::RefillForRespawn() {
  health = kRespawnHearts;
  GameMaster::currentHp = kRespawnHearts;
  Tint(defaultCol);
  if (!CameraFollow::switchedFocus) hInput = 0;
  jump = false;
  jumpisPressed = false;
}

// The hero is back after a death: a solid dynamic body out of the water, seen again, able to stomp, with the
// body's settings that water changes put back.
void WF_Controlls::ComeBack() {
  if (polyCol) polyCol->SetEnabled(true);
  // An enemy's touch switched the feet off; a death cut short the recovery that switches them on again.
  if (engine::GameObject* f = feet.Get()) f->SetActive(true);
  if (rb2d) rb2d->SetBodyType(engine::BodyType::Dynamic);
  swimming = false;
  dead = false;
  if (spriteR) spriteR->sortingOrder = 0;
  if (rb2d) {
    rb2d->SetGravityScale(1);
    rb2d->SetMass(1);
  }
  if (spriteR) spriteR->SetVisible(true);
}

// The last heart is gone: the hero vanishes, a corpse flies off, the camera shakes and the game slows down.
void WF_Controlls::Die() {
  Tint(hitCol);
  if (spriteR) spriteR->SetVisible(false);
  if (polyCol) polyCol->SetEnabled(false);
  if (rb2d) rb2d->SetBodyType(engine::BodyType::Static);
  if (corpse) engine::Instantiate(corpse, transform().position());
  CameraFollow::ShakeCamera(0.2f, 0.2f);
  engine::Time().timeScale = kDeathTimeScale;
}

void WF_Controlls::Tint(engine::Color color) const {
  if (spriteR) spriteR->color = color;
}

void WF_Controlls::HeartTrigger(int heart, const std::string& trigger) const {
  if (!hudScript) return;
  if (engine::Animator* a = hudScript->Heart(heart)) a->SetTrigger(trigger);
}

void WF_Controlls::FlashTrigger() const {
  if (!hudScript) return;
  if (engine::Animator* a = hudScript->hitFlash.Get()) a->SetTrigger(anims::hud::kFlash);
}

}  // namespace game
