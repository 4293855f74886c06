/*
 * Counts colliders per other object in a map, where an entry exists from the first Enter until the
 * last Exit.
 */
#include "game/player/wf_contacts_tally.h"

namespace game {

// A missing entry starts at 0, so the first collider gives 1 and the second 2.
bool ContactsTally::Enter(engine::ObjectId other) { return ++inside_[other].colliders == 1; }

bool ContactsTally::Exit(engine::ObjectId other) {
  auto it = inside_.find(other);
  if (it == inside_.end()) return false;
  // From two inside, the first leave gives 1 and returns false.
  if (--it->second.colliders > 0) return false;
  inside_.erase(it);
  return true;
}

bool ContactsTally::Stay(engine::ObjectId other, long long step) {
  auto it = inside_.find(other);
  if (it == inside_.end() || it->second.lastStayStep == step) return false;
  it->second.lastStayStep = step;
  return true;
}

int ContactsTally::Inside(engine::ObjectId other) const {
  auto it = inside_.find(other);
  return it == inside_.end() ? 0 : it->second.colliders;
}

}  // namespace game
