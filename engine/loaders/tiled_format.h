#pragma once
// A Tiled 1.8 map (.tmj) and its tilesets (.tsj) as read from JSON, before they become objects.
// Only the stage loader and its tests include this (it pulls in nlohmann/json).
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class AssetCache;

// Custom properties: name -> value (bool, int, float, string, colour string, or an object id for "object").
struct TiledProperty {
  std::string type;  // "bool", "int", "float", "string", "color", "file", "object"
  nlohmann::json value;
};
using TiledProperties = std::map<std::string, TiledProperty>;

struct TiledTileset {
  uint32_t firstGid = 1;
  std::string image;  // content path of the sheet
  int columns = 0, tileCount = 0, tileWidth = 16, tileHeight = 16, margin = 0, spacing = 0;
  std::vector<bool> solid;   // per tile id: the tile property "solid"
  std::vector<bool> oneWay;  // per tile id: the tile property "oneWay" (a jump-through: solid only from above)
  // Per tile id: the collision shape drawn in Tiled's collision editor (the tile's objectgroup), one convex
  // polygon in the tile's own units (0 to 1 from its bottom-left corner, y up, counter-clockwise); empty: the
  // whole tile.
  std::vector<std::vector<Vec2>> shapes;
};

struct TiledTileLayer {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint32_t> gids;  // row by row from the top, flip bits cleared
  // Tiled's flip flags of each cell, as TileLayerRenderer reads them (kFlipHorizontal | ...); empty when no cell
  // is flipped.
  std::vector<int> flips;
  bool visible = true;
  float opacity = 1;
  Vec2 offset;  // pixels
  TiledProperties properties;
};

struct TiledObject {
  int id = 0;
  std::string name, type;
  float x = 0, y = 0, width = 0, height = 0, rotation = 0;  // pixels, y down, as Tiled stores them
  bool point = false, ellipse = false;
  std::vector<Vec2> polygon;  // pixels, relative to (x, y)
  uint32_t gid = 0;           // a tile object's tile
  TiledProperties properties;
};

struct TiledObjectLayer {
  std::string name;
  std::vector<TiledObject> objects;
  TiledProperties properties;
  bool visible = true;
};

struct TiledMapData {
  std::string file;
  int width = 0, height = 0, tileWidth = 16, tileHeight = 16;
  std::vector<TiledTileset> tilesets;
  std::vector<TiledTileLayer> tileLayers;     // drawing order
  std::vector<TiledObjectLayer> objectLayers;
  TiledProperties properties;
};

// Reads a map from its text; tilesets named by "source" are read through `assets`. Throws ContentError naming the
// map file and, for objects, the object id.
TiledMapData ParseTiledMap(const std::string& file, const std::string& text, AssetCache& assets);

}  // namespace engine
