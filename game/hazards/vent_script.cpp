/*
 * Update runs a small timer: it starts a blow when its time has come, passes the state on to the
 * stream object, then counts the blow down. `duration` is both the length of the coming blow and
 * its countdown, so the order of these steps matters.
 */
#include "game/hazards/vent_script.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/render/camera.h"
#include "game/state/game_master.h"

namespace game {

void VentScript::Describe(engine::TypeBuilder<VentScript>& t) {
  t.Field("startDelay", &VentScript::startDelay)
      .Field("ventDelay", &VentScript::ventDelay)
      .Field("duration", &VentScript::duration)
      .Field("ventPower", &VentScript::ventPower)
      .Field("ventObj", &VentScript::ventObj)
      .Field("puffS", &VentScript::puffS);
}

void VentScript::Puff() const {
  engine::AudioSource* puff = puffS.Get();
  const engine::Camera* cam = engine::Camera::Main();
  if (!puff || GameMaster::isSoundOn != 0 || !cam) return;
  const engine::Vec2 d = cam->transform().position().xy() - transform().position().xy();
  // Compared as squares: an offset of (9, 7) gives 130, within 144, and plays; (9, 8) gives 145
  // and stays silent.
  if (d.x * d.x + d.y * d.y <= kHearingDistance * kHearingDistance) puff->Play();
}

void VentScript::Awake() { nextVent = engine::Time().time + startDelay; }

void VentScript::Update() {
  const engine::GameTime& time = engine::Time();
  if (time.time >= nextVent) {
    venting = true;
    // Read before the countdown touches `duration`: at time 10 with a `ventDelay` of 2 and a
    // length of 1, the next blow is due at 13.
    nextVent = time.time + ventDelay + duration;
    Puff();
  }
  if (engine::GameObject* stream = ventObj.Get()) stream->SetActive(venting);
  if (venting) {
    duration -= time.deltaTime;
    if (duration <= 0) {
      // Every blow after the first lasts one second, whatever the designer set.
      duration = 1;
      venting = false;
    }
  }
}

}  // namespace game
