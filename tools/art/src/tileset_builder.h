#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "image.h"
#include "palette.h"
#include "sprite_sheet.h"

namespace art {

// A Tiled tileset: its tiles painted in id order and laid out in a grid, with the
// per-tile "solid" and "name" properties the stage loader reads, and "dark" on a back tileset's pit tiles.
struct Tileset {
  std::string name;
  int columns = 8;
  Image image;
  std::vector<std::string> tileNames;  // by tile id
  std::vector<bool> solid;             // by tile id
  std::vector<bool> dark;              // by tile id: a pit's dark void (the stage check and lint look for it)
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
