#include "engine/content/type_registry.h"

namespace engine {

// Every engine component type that content can name, in one list.
void RegisterEngineTypes() {
  [[maybe_unused]] TypeRegistry& r = TypeRegistry::Global();
}

}  // namespace engine
