/*
 * Fills the one global type registry with the engine's components, tying each C++ class to the
 * name that content uses for it. It only adds entries and keeps no state of its own, so it has to
 * run before content naming these types is loaded.
 */
#include "engine/loaders/register_engine_types.h"

#include "engine/audio/audio_source.h"
#include "engine/loaders/spawner.h"
#include "engine/loaders/tiled_map.h"
#include "engine/physics/trigger_tint.h"
#include "engine/content/type_registry.h"
#include "engine/input/on_screen_button.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_layer_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_modal.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_text.h"

namespace engine {

// Every engine component type that content can name, in one list.
void RegisterEngineTypes() {
  // A reference to the shared registry, so the entries outlive this call.
  TypeRegistry& r = TypeRegistry::Global();
  // The string is what content writes as "type", for instance {"type": "Spawner"}. It is separate
  // from the class name: renaming the class leaves content working, while changing the string
  // breaks files that use the old one.
  r.Register<TiledMap>("TiledMap");
  r.Register<Spawner>("Spawner");
  r.Register<TriggerTint>("TriggerTint");
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<Camera>("Camera");
  r.Register<TileLayerRenderer>("TileLayerRenderer");
  r.Register<ParticleSystem>("ParticleSystem");
  r.Register<Animator>("Animator");
  r.Register<AudioSource>("AudioSource");
  r.Register<Canvas>("Canvas");
  r.Register<RectTransform>("RectTransform");
  r.Register<UIImage>("UIImage");
  r.Register<UIText>("UIText");
  r.Register<UIButton>("UIButton");
  r.Register<UIProgressBar>("UIProgressBar");
  r.Register<UIModal>("UIModal");
  r.Register<OnScreenButton>("OnScreenButton");
  r.Register<RigidBody>("RigidBody");
  r.Register<BoxCollider>("BoxCollider");
  r.Register<CircleCollider>("CircleCollider");
  r.Register<PolygonCollider>("PolygonCollider");
  // A new component needs its header included above and a line in this list.
  r.Register<TerrainCollider>("TerrainCollider");
}

}  // namespace engine
