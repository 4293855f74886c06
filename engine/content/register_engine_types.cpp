#include "engine/content/tiled_map.h"
#include "engine/content/type_registry.h"

namespace engine {

// Every engine component type that content can name, in one list.
void RegisterEngineTypes() {
  TypeRegistry& r = TypeRegistry::Global();
  r.Register<TiledMap>("TiledMap");
}

}  // namespace engine
