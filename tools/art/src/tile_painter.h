#pragma once

#include <nlohmann/json_fwd.hpp>

#include "image.h"
#include "palette.h"
#include "sprite_sheet.h"

namespace art {

// Paints one 16x16 tile from its description in a tileset's parameters: terrain
// (grass-topped earth, floating ledges), masonry (walls of bricks with a slab on top), stone, wood, water (a tile's
// own "colours" can make it another liquid), or a hand-drawn decoration
// taken from the tileset's decoration library. Textures depend only on the position
// inside the tile, so equal tiles side by side join without a seam.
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
  Rgba Earth(int x, int y, bool variant) const;
  Rgba C(const char* role) const;

  const nlohmann::json& colours_;
  const Palette& palette_;
  const SpriteSheet& decorations_;
};

}  // namespace art
