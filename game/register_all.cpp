#include "game/register_all.h"

#include "engine/content/type_registry.h"

namespace game {

// The one list of the game's component types, by the names content uses.
void RegisterAll() {
  engine::RegisterEngineTypes();
  [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Global();
}

}  // namespace game
