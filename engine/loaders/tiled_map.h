#pragma once
// A stage made in the Tiled editor. `TiledMapAsset` reads a .tmj once into object templates: tile layers become
// drawn tiles and merged ground colliders, objects with a type become instances of the template of that name (their
// custom properties set its fields), and shapes without a type become zones (water, fall zones, camera bounds).
// The `TiledMap` component builds the stage under its own object the first time that object is switched on, so the
// stages of a world that are not played cost nothing but the reading.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/prototype.h"
#include "engine/content/type_info.h"

namespace engine {

class AssetCache;

struct TiledMapAsset : Asset {
  static std::unique_ptr<TiledMapAsset> Load(AssetCache& cache, const std::string& path);

  Vec2 size;  // world units
  std::string name;  // the map's custom property "name": what players call the stage; empty when it has none
  std::vector<std::unique_ptr<Prototype>> objects;
};

class TiledMap : public Component {
 public:
  const TiledMapAsset* map = nullptr;

  void Awake() override;
  bool built() const { return built_; }

  static void Describe(TypeBuilder<TiledMap>& t) { t.Field("map", &TiledMap::map); }

 private:
  bool built_ = false;
};

}  // namespace engine
