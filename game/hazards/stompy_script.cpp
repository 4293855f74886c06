#include "game/hazards/stompy_script.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/play_clip_at_point.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/camera/camera_follow.h"
#include "game/hazards/head_room.h"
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
  boxi = gameObject().GetComponent<engine::BoxCollider>();
}

void StompyScript::Update() {
  if (movingUp) {
    const engine::Vec3 here = transform().position();
    const engine::Vec3 next = engine::MoveTowards(here, originPos, kClimbSpeed * engine::Time().deltaTime);
    if (!RiderWouldBeCrushed(next.y - here.y)) transform().SetPosition(next);
  }
  // Exact: the climb lands on its origin, and a stomper that has only just started to drop is no longer there.
  if (transform().position().y == originPos.y) {
    canTrigger = true;
    movingUp = false;
  }
}

void StompyScript::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  knownHero = other.gameObject;
  if (!canTrigger || movingUp || armed) return;
  canTrigger = false;
  armed = true;
  engine::StartRoutine(*this, Triggered());
}

bool StompyScript::RiderWouldBeCrushed(float rise) const {
  const engine::GameObject* hero = knownHero.Get();
  if (!hero || !hero->activeInHierarchy() || !boxi) return false;
  // A rider stands on the top, or hops on it: over its top, his feet no higher than his own height above it. A
  // hero beside it or caught under it is not lifted. A hop must not let it creep up a step at a time.
  const engine::Vec3 here = transform().position(), feet = hero->transform().position();
  const float top = here.y + boxi->offset().y + boxi->size().y * 0.5f;
  const float reach = boxi->size().x * 0.5f + kHeroHalfWidth;
  constexpr float kOnTop = 0.1f;
  const bool over = std::abs(feet.x - (here.x + boxi->offset().x)) < reach && feet.y >= top - kOnTop &&
                    feet.y <= top + kRiderHeight;
  return over && HeadRoomTooShort(*hero, rise);
}

void StompyScript::OnCollisionEnter(const engine::Collision& other) {
  if (other.CompareTag(tags::kPlayer)) knownHero = other.gameObject;
  if (!other.CompareTag(tags::kGround)) return;
  if (engine::GameObject* p = poof.Get()) p->SetActive(true);
  CameraFollow::ShakeCamera(kShakeStrength, kShakeDuration);
  engine::StartRoutine(*this, DisablePoof());
  if (engine::AudioSource* s = audis.Get(); s && GameMaster::isSoundOn == 0) {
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
