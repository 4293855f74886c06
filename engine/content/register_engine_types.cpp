#include "engine/content/tiled_map.h"
#include "engine/content/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_layer_renderer.h"

namespace engine {

// Every engine component type that content can name, in one list.
void RegisterEngineTypes() {
  TypeRegistry& r = TypeRegistry::Global();
  r.Register<TiledMap>("TiledMap");
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<Camera>("Camera");
  r.Register<TileLayerRenderer>("TileLayerRenderer");
  r.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
