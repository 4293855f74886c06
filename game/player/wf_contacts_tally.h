#pragma once
// Which triggers the hero is inside, as one body. The hero meets triggers through its body collider and its feet
// sensor, and the physics reports each collider's contact on its own: two Enters when both step into a coin, two
// Exits when they leave the water one after the other. The tally counts the hero's colliders inside each other
// object, so that the hero's reactions run once per crossing: on the first collider in, on the last collider out,
// and once per physics step while inside.
#include <unordered_map>

#include "engine/core/object_id.h"

namespace game {

class ContactsTally {
 public:
  // A collider of the hero entered `other`: true when it is the first one inside.
  bool Enter(engine::ObjectId other);
  // A collider of the hero left `other`: true when it was the last one inside. A leave with none inside is false.
  bool Exit(engine::ObjectId other);
  // A collider of the hero is still inside `other` in physics step `step`: true for the first such report of the
  // step.
  bool Stay(engine::ObjectId other, long long step);

  // How many of the hero's colliders are inside `other`.
  int Inside(engine::ObjectId other) const;
  void Clear() { inside_.clear(); }

 private:
  struct Entry {
    int colliders = 0;
    long long lastStayStep = -1;
  };
  std::unordered_map<engine::ObjectId, Entry> inside_;
};

}  // namespace game
