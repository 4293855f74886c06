#include "game/enemies/side_collider.h"

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "game/state/tags.h"

namespace game {

void SideCollider::Describe(engine::TypeBuilder<SideCollider>& t) {
  t.Field("hitSomething", &SideCollider::hitSomething)
      .Field("hitPlayer", &SideCollider::hitPlayer)
      .Field("isKillbox", &SideCollider::isKillbox)
      .Field("isDetector", &SideCollider::isDetector)
      .Field("projHit", &SideCollider::projHit)
      .Field("playHit", &SideCollider::playHit)
      .Field("strikes", &SideCollider::strikes);
}

// Three independent tests: a kill box also notes the walls it brushes, though only the wall sensor's flag is read.
void SideCollider::OnTriggerEnter(const engine::Collision& other) {
  if (other.CompareTag(tags::kGround) || other.CompareTag(tags::kBox)) hitSomething = true;
  if (other.CompareTag(tags::kPlayHit) && isKillbox) Strike(false);
  if (other.CompareTag(tags::kProjectile) && isKillbox) Strike(true);
}

void SideCollider::OnTriggerStay(const engine::Collision& other) {
  if (other.CompareTag(tags::kPlayer) && isDetector) hitPlayer = true;
}

void SideCollider::OnTriggerExit(const engine::Collision& other) {
  if (other.CompareTag(tags::kPlayer) && isDetector) hitPlayer = false;
}

// The kill box goes off at once, so a second blow in the same step or later finds nothing to strike.
void SideCollider::Strike(bool byStone) {
  if (SideCollider* box = strikes.Get()) return box->Strike(byStone);
  hitPlayer = true;
  if (engine::GameObject* fx = (byStone ? projHit : playHit).Get()) fx->SetActive(true);
  gameObject().SetActive(false);
}

}  // namespace game
