#pragma once
// A stage made in the Tiled editor. `TiledMapAsset` reads a .tmj once into object templates: tile layers become
// drawn tiles and merged ground colliders, objects with a type become instances of the template of that name (their
// custom properties set its fields), and shapes without a type become zones (water, fall zones, camera bounds).
// The `TiledMap` component reads its map and builds the stage under its own object the first time that object is
// switched on, so the stages of a world that are not played cost nothing. `TiledMapName` reads only a map's name
// (for the stage screen), keeping nothing of the rest.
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

// The name of a stage from its map's custom property "name", read without building anything.
struct TiledMapName : Asset {
  static std::unique_ptr<TiledMapName> Load(AssetCache& cache, const std::string& path);
  std::string name;
};

class TiledMap : public Component {
 public:
  std::string mapPath;                 // content: "map"
  const TiledMapAsset* map = nullptr;  // read from mapPath by the first Awake (or set in code before it)

  // Throws ContentError naming the map when it cannot be read.
  void Awake() override;
  bool built() const { return built_; }

  static void Describe(TypeBuilder<TiledMap>& t) { t.Field("map", &TiledMap::mapPath); }

 private:
  bool built_ = false;
};

}  // namespace engine
