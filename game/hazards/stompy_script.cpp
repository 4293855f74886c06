/*
 * One cycle passes through three hands: the trigger callback starts Triggered(), which keeps the
 * time and makes the body dynamic for the drop, physics does the falling, and Update does the
 * climb by position. `armed` covers the time from the trigger to the climb and `movingUp` the
 * climb itself, so together they close the cycle to new triggers.
 */
#include "game/hazards/stompy_script.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/play_clip_at_point.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/rigid_body.h"
#include "game/camera/camera_follow.h"
#include "game/state/game_master.h"
#include "game/state/tags.h"

namespace game {

void StompyScript::Describe(engine::TypeBuilder<StompyScript>& t) {
  t.Field("killerCol", &StompyScript::killerCol)
      .Field("audis", &StompyScript::audis)
      .Field("rumbleS", &StompyScript::rumbleS)
      .Field("stompS", &StompyScript::stompS)
      .Field("poof", &StompyScript::poof)
      .Field("canTrigger", &StompyScript::canTrigger)
      .Field("delay", &StompyScript::delay);
}

void StompyScript::Awake() {
  originPos = transform().position();
  body = gameObject().GetComponent<engine::RigidBody>();
}

void StompyScript::Update() {
  if (movingUp)
    transform().SetPosition(engine::MoveTowards(transform().position(), originPos, kClimbSpeed * engine::Time().deltaTime));
  // Exact: the climb lands on its origin, and a stomper that has only just started to drop is no longer there.
  if (transform().position().y == originPos.y) {
    canTrigger = true;
    movingUp = false;
  }
}

void StompyScript::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer) || !canTrigger || movingUp || armed) return;
  canTrigger = false;
  // `canTrigger` alone would not hold: while the stomper hangs at its origin through `delay`,
  // Update sets it back to true in the next frame.
  armed = true;
  engine::StartRoutine(*this, Triggered());
}

void StompyScript::OnCollisionEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kGround)) return;
  if (engine::GameObject* p = poof.Get()) p->SetActive(true);
  CameraFollow::ShakeCamera(kShakeStrength, kShakeDuration);
  engine::StartRoutine(*this, DisablePoof());
  if (engine::AudioSource* s = audis.Get(); s && GameMaster::isSoundOn == 0) {
    // One source serves both the stomp and the climb's rumble, so the clip is set before each
    // Play.
    s->clip = stompS;
    s->Play();
  }
}

void StompyScript::SetKillerActive(bool on) {
  if (engine::GameObject* k = killerCol.Get()) k->SetActive(on);
}

engine::Routine StompyScript::Triggered() {
  // The harmful zone is on through the warning too: with a `delay` of 0.5 it stays active for 3.3
  // s.
  SetKillerActive(true);
  if (GameMaster::isSoundOn == 0) engine::PlayClipAtPoint(rumbleS, transform().position());
  co_await engine::Wait{delay};
  if (body) body->SetBodyType(engine::BodyType::Dynamic);
  co_await engine::Wait{2.8f};
  SetKillerActive(false);
  if (body) {
    // The body is taken from physics before `movingUp` is set, or gravity would pull against the
    // climb.
    body->SetBodyType(engine::BodyType::Kinematic);
    body->SetVelocity({0, 0});  // the climb is made by code alone
  }
  movingUp = true;
  // Cleared in the same stretch as `movingUp` is set, with no wait between, so no trigger can slip
  // in.
  armed = false;
  if (engine::AudioSource* s = audis.Get(); s && GameMaster::isSoundOn == 0) {
    s->clip = rumbleS;
    s->Play();
  }
}

engine::Routine StompyScript::DisablePoof() {
  co_await engine::Wait{0.5f};
  if (engine::GameObject* p = poof.Get()) p->SetActive(false);
}

}  // namespace game
