/*
 * Runs a walking enemy that swings a sword while still on the move. When the detector sees the
 * hero, Update saves walkSpeed in tmpWspeed, swaps in a slow creep and starts ContinueWalk, which
 * times the swing, puts the saved speed back and at last sets canShoot again. Walk moves by
 * whatever walkSpeed holds, so the attack needs no flag of its own to slow it. Die hides the live
 * enemy, leaves copies behind and starts Dead for the removal.
 */
#include "game/enemies/helmi_script.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/play_clip_at_point.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_steps.h"
#include "game/enemies/side_collider.h"
#include "game/player/wf_controlls.h"
#include "game/state/anim_params.h"
#include "game/state/game_master.h"

namespace game {

void HelmiScript::Describe(engine::TypeBuilder<HelmiScript>& t) {
  DescribeWalk(t);
  t.Field("killBox", &HelmiScript::killBox)
      .Field("killer", &HelmiScript::killer)
      .Field("poof", &HelmiScript::poof)
      .Field("playerDetector", &HelmiScript::playerDetector)
      .Field("swordFX", &HelmiScript::swordFX)
      .Field("sword", &HelmiScript::sword)
      .Field("corpse", &HelmiScript::corpse)
      .Field("swordCorpse", &HelmiScript::swordCorpse)
      .Field("swordS", &HelmiScript::swordS)
      .Method("Shoot", &HelmiScript::Shoot);
}

void HelmiScript::Awake() {
  anim = gameObject().GetComponent<engine::Animator>();
  spriti = gameObject().GetComponent<engine::SpriteRenderer>();
  SetOff();
}

void HelmiScript::Update() {
  const float s = walkSpeed * engine::Time().deltaTime;

  // 1. It always moves, creeping during an attack; 2. the facing follows the step.
  Walk(s);
  // 3. Wall or box ahead (a turn during the creep is lost when the old speed comes back).
  TurnAtWall();
  // 4. Struck, at a moment when the hero can be hurt.
  if (SideCollider* box = killBox.Get(); box && box->hitPlayer && WF_Controlls::canGetHit) Die();
  // 5. The hero in sight: creep on the way it faces and swing.
  if (SideCollider* eye = playerDetector.Get(); eye && eye->hitPlayer && canShoot) {
    canShoot = false;
    // Saved before the creep overwrites it: an enemy walking at -2 creeps at -0.1 and gets -2 back
    // after 0.4 + 0.3 + 0.2 = 0.9 s.
    tmpWspeed = walkSpeed;
    // The sign must match the facing, or the next Walk would flip the enemy in mid-attack.
    walkSpeed = facingRight ? kCreep : -kCreep;
    engine::StartRoutine(*this, ContinueWalk());
  }
  // 6. Ledge.
  TurnAtLedge();
}

void HelmiScript::Shoot() { engine::StartRoutine(*this, ContinueWalk()); }

engine::Routine HelmiScript::ContinueWalk() {
  if (anim) anim->SetBool(anims::shootingEnemy::kShoot, true);
  // Sounds are on when isSoundOn is 0. The clip plays at a point, apart from the enemy's own
  // AudioSource, which Die uses for the death sound.
  if (GameMaster::isSoundOn == 0 && swordS) engine::PlayClipAtPoint(swordS, transform().position());
  co_await engine::Wait{0.4f};
  if (engine::GameObject* fx = swordFX.Get()) fx->SetActive(true);
  co_await engine::Wait{0.3f};
  if (engine::GameObject* fx = swordFX.Get()) fx->SetActive(false);
  if (anim) anim->SetBool(anims::shootingEnemy::kShoot, false);
  co_await engine::Wait{0.2f};
  walkSpeed = tmpWspeed;
  co_await engine::Wait{2.0f};
  canShoot = true;
}

void HelmiScript::Die() {
  auto* audi = gameObject().GetComponent<engine::AudioSource>();
  if (SideCollider* box = killBox.Get()) {
    box->hitPlayer = false;
    box->SetEnabled(false);
  }
  if (anim) anim->SetTrigger(anims::helmi::kDead);
  if (auto* body = gameObject().GetComponent<engine::RigidBody>()) body->SetFixedAngle(false);
  if (engine::GameObject* k = killer.Get()) k->SetActive(false);
  if (engine::GameObject* fx = poof.Get()) fx->SetActive(true);
  if (spriti) spriti->SetVisible(false);
  // The sword is an object of its own, so hiding the enemy's sprite does not hide it.
  if (engine::GameObject* s = sword.Get()) s->SetActive(false);
  if (corpse) engine::Instantiate(corpse, transform().position());
  if (swordCorpse) engine::Instantiate(swordCorpse, transform().position());
  walkSpeed = 0;
  enemies::PlayIfSoundsOn(audi);
  engine::StartRoutine(*this, Dead());
}

engine::Routine HelmiScript::Dead() {
  co_await engine::Wait{0.3f};
  // With the wait above, removal comes 0.3 + 0.2 = 0.5 s after Die.
  engine::Destroy(&gameObject(), 0.2f);
}

}  // namespace game
