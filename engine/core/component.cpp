/*
 * Forwards a component's calls to its owner and registry.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

ObjectId Component::objectId() const { return owner_->id(); }

void Component::SetEnabled(bool on) {
  // Before attachment only the flag changes; Attach reads it later.
  if (!owner_) {
    enabled_ = on;
    return;
  }
  owner_->registry().SetComponentEnabled(*this, on);
}

}  // namespace engine
