/*
 * Moves a platform to its checkpoint and back, set off by the hero touching it at its starting
 * place. OnCollisionEnter starts the wait before the way out, and Update starts the one before the
 * way back on arrival; the routines only raise isMoving0 and isMoving1, which Update turns into
 * steps. The trigger callbacks make the hero a child of the platform, so it carries him along.
 */
#include "game/hazards/move_plattform.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/core/transform.h"
#include "game/hazards/head_room.h"
#include "game/state/tags.h"

namespace game {

namespace {
constexpr float kWaitAtEnds = 0.8f;
}

void MovePlattform::Describe(engine::TypeBuilder<MovePlattform>& t) {
  t.Field("checkpoints", &MovePlattform::checkpoints).Field("speed", &MovePlattform::speed);
}

void MovePlattform::Awake() { originPos = transform().position(); }

bool MovePlattform::AtOrigin() const { return engine::SamePosition(transform().position(), originPos); }

void MovePlattform::Update() {
  const float d = speed * engine::Time().deltaTime;
  engine::GameObject* target = checkpoints.Get();
  if (isMoving0 && target && engine::SamePosition(transform().position(), target->transform().position())) {
    // Cleared before the routine starts, so one arrival starts one wait.
    isMoving0 = false;
    engine::StartRoutine(*this, BackToOrigin());
  }
  if (AtOrigin()) {
    startMoving = false;
    isMoving1 = false;
  }
  // Arrival and homecoming are handled above this return, so a hero in the way holds up only the
  // movement.
  if (BlockedByHero()) return;
  const engine::Vec3 from = transform().position();
  engine::Vec3 to = from;
  if (isMoving0 && target) to = engine::MoveTowards(to, target->transform().position(), d);
  if (isMoving1) to = engine::MoveTowards(to, originPos, d);
  // A step without head room is dropped whole and tried again next frame; going down gives a
  // negative rise, which passes.
  if (to == from || RiderWouldHitHisHead(to.y - from.y)) return;
  transform().SetPosition(to);
}

bool MovePlattform::BlockedByHero() const {
  const engine::GameObject* hero = touchingHero.Get();
  return hero && hero->activeInHierarchy() && hero->transform().parent() != &transform();
}

// The parent is checked too, since rider can still name a hero whom another platform has taken
// over.
bool MovePlattform::RiderWouldHitHisHead(float rise) const {
  const engine::GameObject* hero = rider.Get();
  return hero && hero->transform().parent() == &transform() && HeadRoomTooShort(*hero, rise);
}

void MovePlattform::OnCollisionEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  // Noted before the early return, because BlockedByHero needs touches made during the ride as
  // well.
  touchingHero = other.gameObject;
  if (startMoving || isMoving0 || isMoving1 || !AtOrigin()) return;
  startMoving = true;
  engine::StartRoutine(*this, StartMoving());
}

void MovePlattform::OnCollisionExit(const engine::Collision& other) {
  if (other.CompareTag(tags::kPlayer)) touchingHero = {};
}

void MovePlattform::OnTriggerStay(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer) || !other.gameObject) return;
  engine::Transform& hero = other.gameObject->transform();
  if (hero.parent() != &transform()) hero.SetParent(&transform());
  rider = other.gameObject;
}

void MovePlattform::OnTriggerExit(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer) || !other.gameObject) return;
  engine::Transform& hero = other.gameObject->transform();
  // Only let go of a hero this platform holds: he may already stand on the next one.
  if (hero.parent() == &transform()) hero.SetParent(nullptr);
  rider = {};
}

engine::Routine MovePlattform::StartMoving() {
  co_await engine::Wait{kWaitAtEnds};
  isMoving0 = true;
}

engine::Routine MovePlattform::BackToOrigin() {
  co_await engine::Wait{kWaitAtEnds};
  isMoving1 = true;
}

}  // namespace game
