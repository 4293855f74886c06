/*
 * Two one-way latches drive the spike: Update polls the zone and sets `falling`, the touch
 * callback sets `shattered`. Both ask Released() for themselves, so a touch can shatter the spike
 * in the frame its zone fires, even before Update has seen it.
 */
#include "game/hazards/ice_spike.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/spike_trigger.h"
#include "game/state/game_master.h"
#include "game/state/tags.h"

namespace game {

void IceSpike::Describe(engine::TypeBuilder<IceSpike>& t) {
  t.Field("spiki", &IceSpike::spiki).Field("shardsyo", &IceSpike::shardsyo);
}

void IceSpike::Awake() { audi = gameObject().GetComponent<engine::AudioSource>(); }

bool IceSpike::Released() const {
  // Without a zone the spike counts as not released, so it hangs on and ignores touches.
  const SpikeTrigger* zone = spiki.Get();
  return zone && zone->triggered;
}

void IceSpike::Update() {
  if (falling || !Released()) return;
  falling = true;
  if (auto* body = gameObject().GetComponent<engine::RigidBody>()) body->SetBodyType(engine::BodyType::Dynamic);
  // Counted from the release, whatever happens next: a spike that shatters after 1 s stays as a
  // hidden object for 2 s more, which leaves its own sound source time to play.
  engine::Destroy(&gameObject(), kLifeAfterRelease);
}

void IceSpike::OnTriggerEnter(const engine::Collision& other) {
  if (shattered || !Released()) return;
  if (other.CompareTag(tags::kPlayer) || other.CompareTag(tags::kGround)) Shatter();
}

void IceSpike::Shatter() {
  shattered = true;
  if (audi && GameMaster::isSoundOn == 0) audi->Play();
  if (shardsyo) engine::Instantiate(shardsyo, transform().position());
  if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
  if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

}  // namespace game
