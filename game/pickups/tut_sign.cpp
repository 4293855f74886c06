/*
 * Shows a sign's bubble and contents on entry and hides them on exit. Entry stamps shownAt and
 * raises visits. Exit works out the reading time left from the stamp, then hides at once or starts
 * a delayed hide that carries the visit number.
 */
#include "game/pickups/tut_sign.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/core/game_object.h"
#include "game/state/tags.h"

namespace game {

void TutSign::Describe(engine::TypeBuilder<TutSign>& t) {
  t.Field("bubble", &TutSign::bubble).Field("contents", &TutSign::contents).Field("readTime", &TutSign::readTime);
}

void TutSign::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  const engine::GameObject* b = bubble.Get();
  if (!b || !b->activeSelf()) shownAt = engine::Time().time;  // a bubble still up keeps its time
  ++visits;
  if (engine::GameObject* bb = bubble.Get()) bb->SetActive(true);
  if (engine::GameObject* c = contents.Get()) c->SetActive(true);
}

void TutSign::OnTriggerExit(const engine::Collision& other) {
  // Any collider of the hero leaving hides the bubble, even while another is still inside.
  if (!other.CompareTag(tags::kPlayer)) return;
  // With readTime 2.5, leaving after 1 s gives a wait of 1.5 s; leaving after 3 s gives -0.5 and
  // hides at once.
  const float left = readTime - (engine::Time().time - shownAt);
  if (left <= 0) Hide();
  else engine::StartRoutine(*this, HideAfter(left, visits));
}

engine::Routine TutSign::HideAfter(float wait, int visit) {
  co_await engine::Wait(wait);
  if (visit == visits) Hide();
}

void TutSign::Hide() {
  if (engine::GameObject* c = contents.Get()) c->SetActive(false);
  if (engine::GameObject* b = bubble.Get()) b->SetActive(false);
}

}  // namespace game
