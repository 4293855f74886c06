// The hero's trigger contacts: what happens when one of his colliders meets a trigger, decided by the tag of the
// other object. The reactions apply to the body collider and the feet sensor alike, but to the hero as a whole:
// the tally lets an Enter react only for the first of his colliders in, an Exit only for the last one out, and a
// Stay once per physics step, so that two colliders crossing one trigger never count twice.
#include "engine/core/api.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/bounce_pad.h"
#include "game/hazards/vent_script.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/state/anim_params.h"
#include "game/state/tags.h"

namespace game {

namespace {
constexpr engine::Vec2 kSwimStomp{0, 5};     // a stomp bounce while swimming
constexpr engine::Vec2 kHitPush{0, 4};       // the push-back of a hit: straight up, no sideways speed
constexpr engine::Vec2 kWaterLeap{0, 15};    // leaving water always throws the hero up
constexpr engine::Vec2 kDiveStop{0, 0.1f};   // 0.2 s after entering water
constexpr int kWaterSortingOrder = -7;       // behind the water tiles while inside
constexpr float kSwimGravityScale = 0.2f;
constexpr float kSwimMass = 0.6f;
}  // namespace

void WF_Controlls::OnTriggerEnter(const engine::Collision& other) {
  if (!other.gameObject || !contacts.Enter(other.gameObject->id())) return;
  const std::string& tag = other.gameObject->tag();

  if (tag == tags::kFallZone) {
    // A pit ends the life even while the hero recovers from a hit; only a hero already dead or through the exit
    // falls on.
    if (health <= 0 || !canExit) return;
    canGetHit = false;
    HealthGone();
    PlaySound(dieS);
  } else if (tag == tags::kKillBox) {
    if (rb2d) rb2d->SetVelocity(swimming ? kSwimStomp : engine::Vec2{0, jumpForce});
    engine::StartRoutine(*this, StopFlip());
  } else if (tag == tags::kBounce) {
    if (const auto* pad = other.gameObject->GetComponent<BouncePad>()) {
      bouncepower = pad->power;
      bounceup = true;
    }
  } else if (tag == tags::kVent) {
    // The stream is a child; the vent it belongs to is its parent.
    const engine::Transform* parent = other.gameObject->transform().parent();
    if (const auto* vent = parent ? parent->gameObject().GetComponent<VentScript>() : nullptr) {
      ventVec = vent->ventPower;
      vented = true;
    }
  } else if (tag == tags::kCoin) {
    // With sounds off the rotation does not advance either.
    if (!SoundsOn() || coinS.empty()) return;
    if (cointoPlay >= static_cast<int>(coinS.size())) cointoPlay = 0;
    PlaySound(coinS[static_cast<size_t>(cointoPlay)]);
    cointoPlay = (cointoPlay + 1) % static_cast<int>(coinS.size());
  } else if (tag == tags::kEnemy) {
    if (!canGetHit) return;
    canGetHit = false;
    if (engine::GameObject* f = feet.Get()) f->SetActive(false);
    HealthDown();
    if (rb2d) rb2d->SetVelocity(kHitPush);
    PlaySound(dieS);
  } else if (tag == tags::kExit) {
    if (!canExit) return;  // a stage has one exit event
    canExit = false;
    dead = true;
    HUDScript::stageEnd = true;
    PlaySound(exitS);
  } else if (tag == tags::kSpawn1) {
    // Where the hero stands, not where the marker is; once per marker, so coming back into it (a respawn just
    // above it, walking back through it) does not move the spawn point again.
    if (spawnMarker.Get() == other.gameObject) return;
    spawnMarker = other.gameObject;
    SetSpawnPoint();
  } else if (tag == tags::kWater) {
    engine::StartRoutine(*this, WaterSlow());
    if (spriteR) spriteR->sortingOrder = kWaterSortingOrder;
    PlaySound(waterS);
  }
}

void WF_Controlls::OnTriggerStay(const engine::Collision& other) {
  if (!other.gameObject || !other.gameObject->CompareTag(tags::kWater)) return;
  if (!contacts.Stay(other.gameObject->id(), engine::Physics().stepCount())) return;
  swimming = true;
  if (rb2d) {
    rb2d->SetGravityScale(kSwimGravityScale);
    rb2d->SetMass(kSwimMass);
  }
}

void WF_Controlls::OnTriggerExit(const engine::Collision& other) {
  if (!other.gameObject || !contacts.Exit(other.gameObject->id())) return;
  if (!other.gameObject->CompareTag(tags::kWater)) return;
  swimming = false;
  if (spriteR) spriteR->sortingOrder = 0;
  if (rb2d) {
    rb2d->SetGravityScale(1);
    rb2d->SetMass(1);
    // Out of the water by whatever side: a leap upward.
    rb2d->SetVelocity(kWaterLeap);
  }
  PlaySound(waterS);
}

engine::Routine WF_Controlls::StopFlip() {
  co_await engine::Wait{0.2f};
  SetAnimInt(anims::hero::kFlip, 0);
}

engine::Routine WF_Controlls::WaterSlow() {
  co_await engine::Wait{0.2f};
  if (rb2d) rb2d->SetVelocity(kDiveStop);
}

}  // namespace game
