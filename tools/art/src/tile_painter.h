#pragma once

#include <nlohmann/json_fwd.hpp>

#include "image.h"
#include "palette.h"
#include "sprite_sheet.h"

namespace art {

// Paints one 16x16 tile from its description in a tileset's parameters: terrain
// (grass-topped earth, floating ledges), masonry (walls of bricks with a slab on top), stone, wood, water (a tile's
// own "colours" can make it another liquid), slopes of either (grass or a slab along a line from "left" to "right",
// the ground's height in pixels at the tile's two sides) and the ground under a slope's foot that its grass
// reaches into ("slope_under", the same heights), thin jump-through planks, a clear spare tile, or a
// hand-drawn decoration taken from the tileset's decoration library. Textures depend only on the position
// inside the tile, so equal tiles side by side join without a seam, and a slope's earth or bricks join the ground
// tiles under and beside it.
class TilePainter {
 public:
  static constexpr int kSize = 16;

  TilePainter(const nlohmann::json& colours, const Palette& palette, const SpriteSheet& decorations);
  Image Paint(const nlohmann::json& tile) const;

 private:
  struct Edges {
    bool left = false;
    bool right = false;
    bool bottom = false;
  };

  Image PaintKind(const nlohmann::json& tile) const;
  Image Terrain(bool grass, Edges edges, int rows, int fringeMax, bool stony) const;
  Image Stone(const std::string& variant) const;
  Image Masonry(Edges edges, bool cap, int rows) const;
  Image Planks() const;
  Image Bridge() const;
  Image Water(bool surface) const;
  Image Slope(bool masonry, int left, int right, int below) const;
  Image ThinLedge(Edges edges, bool snow) const;
  Rgba Earth(int x, int y, bool variant) const;
  Rgba C(const char* role) const;

  const nlohmann::json& colours_;
  const Palette& palette_;
  const SpriteSheet& decorations_;
};

}  // namespace art
