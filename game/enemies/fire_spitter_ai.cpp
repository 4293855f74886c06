/*
 * Runs a walking enemy that stops to spit a fireball: each Update walks, then tests in turn for a
 * wall, a blow, the hero in sight and a ledge. An attack spans many frames in ContinueWalk, which
 * shares two flags with Update: shooting holds the walk still, and canShoot bars Update from
 * starting a new attack until the routine ends. Die makes its changes at once and leaves the
 * removal to Dead.
 */
#include "game/enemies/fire_spitter_ai.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/side_collider.h"
#include "game/player/wf_controlls.h"
#include "game/state/anim_params.h"

namespace game {

void FireSpitterAI::Describe(engine::TypeBuilder<FireSpitterAI>& t) {
  DescribeWalk(t);
  t.Field("killBox", &FireSpitterAI::killBox)
      .Field("killer", &FireSpitterAI::killer)
      .Field("poof", &FireSpitterAI::poof)
      .Field("playerDetector", &FireSpitterAI::playerDetector)
      .Field("fireBallR", &FireSpitterAI::fireBallR)
      .Field("fireBallL", &FireSpitterAI::fireBallL)
      .Field("spawnPos", &FireSpitterAI::spawnPos)
      .Field("corpse", &FireSpitterAI::corpse)
      .Field("firecharge", &FireSpitterAI::firecharge)
      .Method("Shoot", &FireSpitterAI::Shoot);
}

void FireSpitterAI::Awake() {
  anim = gameObject().GetComponent<engine::Animator>();
  spriti = gameObject().GetComponent<engine::SpriteRenderer>();
  // A walkSpeed of 3 with startLeft becomes -3 here, and the first Walk then flips a spitter that
  // faces right.
  SetOff();
}

void FireSpitterAI::Update() {
  const float s = walkSpeed * engine::Time().deltaTime;

  // 1. It stands still while it attacks; 2. the facing follows the step even then.
  Walk(s, !shooting);
  // 3. Wall or box ahead.
  TurnAtWall();
  // 4. Struck, at a moment when the hero can be hurt; until then the kill box keeps its flag.
  if (SideCollider* box = killBox.Get(); box && box->hitPlayer && WF_Controlls::canGetHit) Die();
  // 5. The hero in sight.
  if (SideCollider* eye = playerDetector.Get(); eye && eye->hitPlayer && canShoot) {
    // The detector's flag stays up while the hero is inside, so without this the next frame would
    // start a second attack over the first.
    canShoot = false;
    engine::StartRoutine(*this, ContinueWalk());
  }
  // 6. Ledge.
  TurnAtLedge();
}

void FireSpitterAI::Shoot() { engine::StartRoutine(*this, ContinueWalk()); }

engine::Routine FireSpitterAI::ContinueWalk() {
  shooting = true;
  co_await engine::Wait{0.2f};
  if (engine::ParticleSystem* fx = firecharge.Get()) {
    fx->Play();
    enemies::PlayIfSoundsOn(fx->gameObject().GetComponent<engine::AudioSource>());  // the charge's own hiss, if any
  }
  if (anim) anim->SetBool(anims::shootingEnemy::kShoot, true);
  co_await engine::Wait{0.6f};
  // The facing is read only now, so a wall or ledge turn during the 0.8 s charge changes which
  // ball is spat.
  const engine::PrefabRef& ball = facingRight ? fireBallR : fireBallL;
  if (const engine::GameObject* at = spawnPos.Get(); at && ball) engine::Instantiate(ball, at->transform().position());
  co_await engine::Wait{0.5f};
  shooting = false;
  // The speed is positive, so a spitter that faced left is flipped by the next Walk.
  walkSpeed = kWalkOn;
  if (anim) anim->SetBool(anims::shootingEnemy::kShoot, false);
  co_await engine::Wait{2.0f};
  canShoot = true;
}

void FireSpitterAI::Die() {
  auto* audi = gameObject().GetComponent<engine::AudioSource>();
  if (SideCollider* box = killBox.Get()) {
    // Update keeps running until the object is removed, and a flag left up could bring it back
    // here on the next frame.
    box->hitPlayer = false;
    box->SetEnabled(false);
  }
  if (engine::GameObject* k = killer.Get()) k->SetActive(false);
  if (engine::GameObject* fx = poof.Get()) fx->SetActive(true);
  if (spriti) spriti->SetVisible(false);
  if (corpse) engine::Instantiate(corpse, transform().position());
  walkSpeed = 0;
  enemies::PlayIfSoundsOn(audi);
  engine::StartRoutine(*this, Dead());
}

engine::Routine FireSpitterAI::Dead() {
  co_await engine::Wait{0.3f};
  engine::Destroy(&gameObject(), 0.2f);
}

}  // namespace game
