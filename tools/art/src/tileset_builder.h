#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "image.h"
#include "palette.h"
#include "sprite_sheet.h"

namespace art {

// A Tiled tileset: its tiles painted in id order and laid out in a grid, with the
// per-tile "solid", "oneWay" and "name" properties the stage loader reads, "dark" on a back tileset's pit tiles,
// and the collision shape of each tile that is not solid all over (a slope's wedge, a thin ledge's boards), written
// as Tiled's collision editor does.
struct Tileset {
  std::string name;
  int columns = 8;
  Image image;
  std::vector<std::string> tileNames;  // by tile id
  std::vector<bool> solid;             // by tile id
  std::vector<bool> dark;              // by tile id: a pit's dark void (the stage check and lint look for it)
  std::vector<bool> oneWay;            // by tile id: a jump-through, solid only from above
  // By tile id: the collision polygon in pixels from the tile's top-left (y down); empty for the whole tile.
  std::vector<std::vector<std::pair<int, int>>> collision;
};

class TilesetBuilder {
 public:
  static Tileset Build(const nlohmann::json& params, const Palette& palette, const SpriteSheet& decorations);
  // The Tiled 1.8 JSON tileset (.tsj) for a built tileset.
  static std::string TsjText(const Tileset& tileset);
  // Writes DIR/NAME.png and DIR/NAME.tsj.
  static void Write(const Tileset& tileset, const std::string& directory);
};

}  // namespace art
