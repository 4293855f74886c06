// The hero's two attacks. The punch: a dash forward that also stops any rise or fall, with the punch object live
// in front of him from 0.1 s to 0.2 s after the press. The slingshot: a free stone of the pool placed on the hero
// flies on its own (ssStoneScript); one shot every 0.6 s at most, each costing a carried stone.
#include <vector>

#include "engine/core/api.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/random.h"
#include "engine/render/animator.h"
#include "game/camera/camera_follow.h"
#include "game/player/wf_controlls.h"
#include "game/state/anim_params.h"

namespace game {

namespace {
constexpr float kPunchDash = 5;  // units/s along the facing
}

void WF_Controlls::PunchButton() {
  if (!canPunch || swimming || CameraFollow::switchedFocus) return;
  canPunch = false;
  PlaySound(punchS);
  if (rb2d) rb2d->SetVelocity(engine::Vec2{facingRight ? kPunchDash : -kPunchDash, 0});
  if (anim) anim->SetTrigger(anims::hero::kPunch);
  SetAnimBool(anims::hero::kCpunch, false);
  engine::StartRoutine(*this, PunchReset());
}

engine::Routine WF_Controlls::PunchReset() {
  co_await engine::Wait{0.1f};
  if (engine::GameObject* p = punchy.Get()) p->SetActive(true);
  co_await engine::Wait{0.1f};
  if (engine::GameObject* p = punchy.Get()) p->SetActive(false);
  co_await engine::Wait{0.2f};
  SetAnimBool(anims::hero::kCpunch, true);
  co_await engine::Wait{0.2f};
  canPunch = true;
}

void WF_Controlls::SlingShot() {
  if (swimming || CameraFollow::switchedFocus) return;

  // Every free stone is equally likely; with all of them in flight there is nothing to fire.
  std::vector<engine::GameObject*> free;
  for (const engine::ObjectRef& ref : ssStones)
    if (engine::GameObject* stone = ref.Get(); stone && !stone->activeSelf()) free.push_back(stone);
  if (free.empty()) return;
  engine::GameObject* stone = free[static_cast<size_t>(engine::Random().Range(0, static_cast<int>(free.size())))];

  if (!canShoot || ammoCount < 1) return;
  canShoot = false;
  if (anim) anim->SetTrigger(anims::hero::kShoot);
  stone->SetActive(true);  // takes its direction from the hero's facing
  stone->transform().SetPosition(transform().position());
  ammoCount -= 1;
  PlaySound(sshotS);
  engine::StartRoutine(*this, ShootTimer());
}

engine::Routine WF_Controlls::ShootTimer() {
  co_await engine::Wait{0.6f};
  canShoot = true;
}

}  // namespace game
