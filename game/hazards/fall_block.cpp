/*
 * Runs a falling block through one cycle per landing. Awake records the home position and the
 * components; a collision with the player lowers canTrigger and starts Falling, which takes the
 * body from Dynamic through Static to Kinematic and raises canTrigger as its last act. That flag
 * keeps a second landing from starting another routine that would move the same body.
 */
#include "game/hazards/fall_block.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "game/state/anim_params.h"
#include "game/state/game_master.h"
#include "game/state/tags.h"

namespace game {

void FallBlock::Describe(engine::TypeBuilder<FallBlock>& t) {
  t.Field("waitBeforeFalling", &FallBlock::waitBeforeFalling).Field("dieTimer", &FallBlock::dieTimer);
}

void FallBlock::Awake() {
  originPos = transform().position();
  anim = gameObject().GetComponent<engine::Animator>();
  audi = gameObject().GetComponent<engine::AudioSource>();
  boxi = gameObject().GetComponent<engine::BoxCollider>();
  body = gameObject().GetComponent<engine::RigidBody>();
}

void FallBlock::OnCollisionEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer) || !canTrigger) return;
  canTrigger = false;
  if (anim) anim->SetBool(anims::fallingBlock::kRattle, true);
  engine::StartRoutine(*this, Falling());
  if (audi && GameMaster::isSoundOn == 0) audi->Play();
}

engine::Routine FallBlock::Falling() {
  co_await engine::Wait{waitBeforeFalling};
  if (body) body->SetBodyType(engine::BodyType::Dynamic);
  if (anim) anim->SetBool(anims::fallingBlock::kRattle, false);
  co_await engine::Wait{0.2f};
  if (boxi) boxi->SetEnabled(false);  // from now on it falls through everything, the hero included
  co_await engine::Wait{dieTimer};
  if (anim) anim->SetTrigger(anims::fallingBlock::kDie);
  co_await engine::Wait{0.5f};
  if (body) body->SetBodyType(engine::BodyType::Static);
  co_await engine::Wait{0.1f};
  if (body) {
    body->SetBodyType(engine::BodyType::Kinematic);
    body->SetVelocity({0, 0});  // a kinematic body would keep drifting at the speed of its fall
  }
  // No wait separates this from the move home, so the block is not left solid at the place it fell
  // to.
  if (boxi) boxi->SetEnabled(true);
  transform().SetPosition(originPos);
  co_await engine::Wait{0.2f};
  if (anim) anim->SetTrigger(anims::fallingBlock::kSpawn);
  // With waitBeforeFalling 0.5 and dieTimer 2, this comes 0.5 + 0.2 + 2 + 0.5 + 0.1 + 0.2 = 3.5 s
  // after the landing.
  canTrigger = true;
}

}  // namespace game
