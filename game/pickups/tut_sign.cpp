#include "game/pickups/tut_sign.h"

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "game/state/tags.h"

namespace game {

void TutSign::Describe(engine::TypeBuilder<TutSign>& t) {
  t.Field("bubble", &TutSign::bubble).Field("contents", &TutSign::contents);
}

void TutSign::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  if (engine::GameObject* b = bubble.Get()) b->SetActive(true);
  if (engine::GameObject* c = contents.Get()) c->SetActive(true);
}

void TutSign::OnTriggerExit(const engine::Collision& other) {
  // Any collider of the hero leaving hides the bubble, even while another is still inside.
  if (!other.CompareTag(tags::kPlayer)) return;
  if (engine::GameObject* c = contents.Get()) c->SetActive(false);
  if (engine::GameObject* b = bubble.Get()) b->SetActive(false);
}

}  // namespace game
