#pragma once
// A hidden room: a tile layer drawn in front of the hero that covers a room (the wall that seems to close it, the
// earth that seems to fill it). While the hero is inside, the cover fades away, and it fades back when he leaves,
// in game time, so a pause holds it. The first time he finds the room a soft chime plays (while sounds are on).
// "Inside" is the covered cells themselves (his feet or his chest in a cell the layer draws), or, when the layer
// names one, a zone rectangle of the map.
// Content: the template HiddenRoom, as the `type` of a Tiled tile layer; the layer's `zone` (object) property
// picks the rectangle. Fields: "zone", "fadeTime" (0.3 s from shown to gone), "hiddenOpacity" (0), "frontOrder"
// (12: in front of the hero and everything he meets), "foundSound".
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class TileLayerRenderer;
struct AudioClip;
}  // namespace engine

namespace game {

class WF_Controlls;

class HiddenRoom : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<HiddenRoom>& t);

  engine::ObjectRef zone;  // a rectangle zone of the map that is the room; empty: the covered cells
  float fadeTime = 0.3f;
  float hiddenOpacity = 0;
  int frontOrder = 12;
  const engine::AudioClip* foundSound = nullptr;

  bool found = false;   // the hero has been inside once
  bool inside = false;  // the hero is inside now
  float opacity = 1;    // of the cover, 1 shown

  void Awake() override;
  void Start() override;
  void Update() override;

  // Whether a point of the world lies in the room.
  bool Contains(engine::Vec2 point) const;

 private:
  struct Cover {
    engine::TileLayerRenderer* renderer;
    float alpha;  // the layer's own opacity
  };
  std::vector<Cover> covers;
  WF_Controlls* hero = nullptr;
};

}  // namespace game
