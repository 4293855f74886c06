/*
 * Forwards the HUD controls' calls to the hero and polls each frame for the camera giving control
 * back and for a downward swipe. Each call resolves the hero reference anew and does nothing when
 * it is empty.
 */
#include "game/hud/hero_buttons.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/input/input.h"
#include "game/camera/camera_follow.h"
#include "game/player/wf_controlls.h"
#include "game/state/object_names.h"

namespace game {

void HeroButtons::Describe(engine::TypeBuilder<HeroButtons>& t) {
  t.Field("hero", &HeroButtons::hero)
      .Method("MoveHori", &HeroButtons::MoveHori)
      .Method("JumpButton", &HeroButtons::JumpButton)
      .Method("PunchButton", &HeroButtons::PunchButton)
      .Method("SlingShot", &HeroButtons::SlingShot)
      .Method("DropThrough", &HeroButtons::DropThrough);
}

void HeroButtons::Awake() {
  if (hero) return;
  if (engine::GameObject* go = engine::FindObject(objects::kWendlefox)) hero = go->GetComponent<WF_Controlls>();
}

void HeroButtons::MoveHori(float moveHori) {
  // Stored even when there is no hero to take it, so Update can replay the latest value.
  heldHori = moveHori;
  if (WF_Controlls* h = hero.Get()) h->MoveHori(moveHori);
}

void HeroButtons::Update() {
  const bool switched = CameraFollow::switchedFocus;
  // Holds only in the frame where the flag falls: if 1 was held before and 0 arrived during the
  // look, 0 is sent again here.
  if (focusWasSwitched && !switched)
    if (WF_Controlls* h = hero.Get()) h->MoveHori(heldHori);
  focusWasSwitched = switched;
  // The gesture is timed in real time, and not taken while the game stands still (paused).
  const bool swiped = swipeDown.Update(engine::GameInput().pointers(), engine::Time().realTime);
  // Tested after the detector has run, so a swipe completed during a pause is dropped, not kept
  // for later.
  if (swiped && engine::Time().timeScale > 0) DropThrough();
}

void HeroButtons::DropThrough() {
  if (WF_Controlls* h = hero.Get()) h->DropThrough();
}

void HeroButtons::JumpButton(bool isDown) {
  if (WF_Controlls* h = hero.Get()) h->JumpButton(isDown);
}

void HeroButtons::PunchButton() {
  if (WF_Controlls* h = hero.Get()) h->PunchButton();
}

void HeroButtons::SlingShot() {
  if (WF_Controlls* h = hero.Get()) h->SlingShot();
}

}  // namespace game
