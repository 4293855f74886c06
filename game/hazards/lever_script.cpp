/*
 * The hero's touch plays the lever's own sound and animation at once, then hands the rest to a
 * routine whose waits, added up, form the timeline. Door and camera are independent options that
 * share this one routine, and each reference is checked before use, so a missing part drops out
 * without stopping the others.
 */
#include "game/hazards/lever_script.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/render/animator.h"
#include "game/camera/camera_follow.h"
#include "game/state/anim_params.h"
#include "game/state/game_master.h"
#include "game/state/object_names.h"
#include "game/state/tags.h"

namespace game {

void LeverScript::Describe(engine::TypeBuilder<LeverScript>& t) {
  t.Field("leverani", &LeverScript::leverani)
      .Field("doorani", &LeverScript::doorani)
      .Field("isDoor", &LeverScript::isDoor)
      .Field("switchCamFocus", &LeverScript::switchCamFocus)
      .Field("camFocus", &LeverScript::camFocus)
      .Field("leversound", &LeverScript::leversound)
      .Field("doorsound", &LeverScript::doorsound);
}

void LeverScript::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer) || !canTrigger) return;
  // Cleared before the routine starts, and not set again here, so walking in again during the
  // sequence cannot start a second one.
  canTrigger = false;
  if (engine::AudioSource* s = leversound.Get(); s && GameMaster::isSoundOn == 0) s->Play();
  if (engine::Animator* lever = leverani.Get()) lever->SetTrigger(anims::lever::kLever);
  engine::StartRoutine(*this, ActivateObj());
}

engine::Routine LeverScript::ActivateObj() {
  if (switchCamFocus) {
    co_await engine::Wait{0.4f};
    // If no camera follower is found, `camscript` stays null and the later camera calls are
    // skipped, but the waits still run and the door opens on time.
    if (engine::GameObject* cam = engine::FindObject(objects::kMainCamera)) camscript = cam->GetComponent<CameraFollow>();
    if (camscript) camscript->SwitchFocus(camFocus.Get());
    co_await engine::Wait{0.8f};
  } else {
    co_await engine::Wait{0.8f};
  }
  if (isDoor) {
    if (engine::AudioSource* s = doorsound.Get(); s && GameMaster::isSoundOn == 0) s->Play();
    if (engine::Animator* door = doorani.Get()) door->SetTrigger(anims::leverDoor::kActive);
    CameraFollow::ShakeCamera(0.15f, 1.15f);
  }
  if (switchCamFocus) {
    co_await engine::Wait{1.8f};
    // A static flag, so it is cleared even without a `camscript`. It goes first, 0.4 s before the
    // camera is sent back.
    CameraFollow::switchedFocus = false;
    co_await engine::Wait{0.4f};
    if (camscript) camscript->SwitchBack();
    co_await engine::Wait{0.1f};
    if (camscript) camscript->followingPlayer = true;
  }
}

}  // namespace game
