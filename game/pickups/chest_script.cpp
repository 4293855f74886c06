/*
 * Opens a chest on the hero's touch and lets the rest play out over time. OnTriggerEnter does the
 * immediate part and throws the lid, then starts PopCoins, which switches the coins on across
 * later frames. Each linked object is optional: a missing one skips its own effect and the others
 * still run.
 */
#include "game/pickups/chest_script.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/random.h"
#include "game/state/game_master.h"
#include "game/state/tags.h"

namespace game {

void ChestScript::Describe(engine::TypeBuilder<ChestScript>& t) {
  t.Field("chestTop", &ChestScript::chestTop)
      .Field("poof", &ChestScript::poof)
      .Field("particles", &ChestScript::particles)
      .Field("coins", &ChestScript::coins)
      .Field("opened", &ChestScript::opened);
}

void ChestScript::Awake() {
  audi = gameObject().GetComponent<engine::AudioSource>();
  boxCol = gameObject().GetComponent<engine::BoxCollider>();
}

void ChestScript::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  // Zero is the value of isSoundOn that lets sounds play.
  if (audi && GameMaster::isSoundOn == 0) audi->Play();
  if (boxCol) boxCol->SetEnabled(false);  // it opens once
  if (engine::GameObject* p = poof.Get()) p->SetActive(true);
  opened = true;
  if (engine::GameObject* p = particles.Get()) p->SetActive(false);
  ThrowLid();
  engine::StartRoutine(*this, PopCoins());
}

void ChestScript::ThrowLid() {
  engine::GameObject* lid = chestTop.Get();
  engine::RigidBody* body = lid ? lid->GetComponent<engine::RigidBody>() : nullptr;
  if (!body) return;
  engine::RandomSource& random = engine::Random();
  // A kinematic body does not react to forces, so the lid must become dynamic before the push and
  // the spin.
  body->SetBodyType(engine::BodyType::Dynamic);
  body->AddForce({0, static_cast<float>(random.Range(450, 600))});
  body->AddForce({static_cast<float>(random.Range(-200, 200)), 0});
  body->AddTorque(random.Range(120.0f, 260.0f));
}

engine::Routine ChestScript::PopCoins() {
  // The loop keeps its place in `coins` across the waits, so the list must not be resized while
  // the routine runs.
  for (const engine::ObjectRef& coin : coins) {
    // The wait precedes the check, so an unset entry still takes its turn: with the second one
    // empty, the third coin still appears at 0.45 s.
    co_await engine::Wait{kCoinInterval};
    if (engine::GameObject* c = coin.Get()) c->SetActive(true);
  }
}

}  // namespace game
