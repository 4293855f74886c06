#include "tile_painter.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "art_error.h"
#include "periodic_noise.h"

namespace art {

namespace {
// Tile-local hash: the same pixel of every tile gets the same value.
double Hash(int x, int y, int salt) { return PeriodicNoise(TilePainter::kSize, 7 + salt).Hash(x, y); }
}  // namespace

// Keeps references to all three arguments, so they must outlive the painter.
TilePainter::TilePainter(const nlohmann::json& colours, const Palette& palette, const SpriteSheet& decorations)
    : colours_(colours), palette_(palette), decorations_(decorations) {}

Rgba TilePainter::C(const char* role) const {
  if (!colours_.contains(role)) throw ArtError(std::string("tileset colours lack '") + role + "'");
  return palette_.Get(colours_.at(role).get<std::string>());
}

Rgba TilePainter::Earth(int x, int y, bool variant) const {
  // Little stones: a light top and a dark underside, at most one per 4x4 cell.
  const int cellX = x / 4;
  const int cellY = y / 4;
  const double chance = variant ? 0.6 : 0.3;
  if (Hash(cellX, cellY, 1) < chance) {
    // With a hash in [0, 1) the offset is 0 or 1, so a 2x2 stone stays inside its 4x4 cell and is
    // never cut by a neighbour. For cellX 2 and a hash of 0.7, px is 8 + 1 = 9 and the stone
    // covers columns 9 and 10.
    const int px = cellX * 4 + static_cast<int>(Hash(cellX, cellY, 2) * 2.0);
    const int py = cellY * 4 + static_cast<int>(Hash(cellX, cellY, 3) * 2.0);
    if ((x == px || x == px + 1) && y == py) return C("pebble");
    if ((x == px || x == px + 1) && y == py + 1) return C("earthDark");
  }
  if (Hash(x, y, 4) < 0.06) return C("earthDark");
  return C("earth");
}

// Paints only the first rows lines; a ledge passes 13 and leaves the rest of the tile as the blank
// image came. Each pixel goes through earth, grass, side and bottom shade, then outline, so the
// order of these steps decides which colour wins.
Image TilePainter::Terrain(bool grass, Edges edges, int rows, int fringeMax, bool stony) const {
  Image tile(kSize, kSize);
  const Rgba outline = C("outline");
  for (int x = 0; x < kSize; ++x) {
    // Grass hangs a little into the earth in uneven strands.
    const int fringe = static_cast<int>(Hash(x, 0, 5) * (fringeMax + 1));
    // The first row below the grass in this column. With fringeMax 2 and a hash in [0, 1) it is 6,
    // 7 or 8, and that row becomes a dark shadow under the strand.
    const int grassEnd = 6 + fringe;
    for (int y = 0; y < rows; ++y) {
      Rgba c = Earth(x, y, stony);
      const bool inGrass = grass && y < grassEnd;
      if (inGrass) {
        c = y <= 2 ? C("grassLight") : (y <= 4 ? C("grass") : C("grassDark"));
        // Breaks up the straight border between the light band and the middle one.
        if (y == 2 && Hash(x, 1, 6) < 0.35) c = C("grass");
      } else if (grass && y == grassEnd) {
        c = C("earthDark");
      }
      const bool sideShade = (edges.left && x == 1) || (edges.right && x == kSize - 2);
      if (sideShade) c = inGrass && y > 0 ? C("grassDark") : C("earthDark");
      if (edges.bottom && y == rows - 2) c = C("earthDark");
      // Comes after the shading so that the outline wins where both apply, as at the bottom
      // corners.
      if ((edges.left && x == 0) || (edges.right && x == kSize - 1) || (edges.bottom && y == rows - 1) ||
          (grass && y == 0)) {
        c = outline;
      }
      tile.Set(x, y, c);
    }
  }
  // Round the corners where two outlined sides meet.
  auto round = [&](int cx, int cy, int dx, int dy) {
    // Clears the corner pixel and sets its diagonal inner neighbour, so the outline goes round the
    // cut without a gap.
    tile.Set(cx, cy, {});
    tile.Set(cx + dx, cy + dy, outline);
  };
  if (grass && edges.left) round(0, 0, 1, 1);
  if (grass && edges.right) round(kSize - 1, 0, -1, 1);
  if (edges.bottom && edges.left) {
    round(0, rows - 1, 1, -1);
    // With 13 rows the left corner loses (0,12), (1,12) and (0,11), while (1,11) and (2,11) carry
    // the outline across the larger cut.
    if (rows < kSize) {  // floating ledges get a softer underside
      tile.Set(1, rows - 1, {});
      tile.Set(0, rows - 2, {});
      tile.Set(2, rows - 2, outline);
    }
  }
  if (edges.bottom && edges.right) {
    round(kSize - 1, rows - 1, -1, -1);
    if (rows < kSize) {
      tile.Set(kSize - 2, rows - 1, {});
      tile.Set(kSize - 1, rows - 2, {});
      tile.Set(kSize - 3, rows - 2, outline);
    }
  }
  return tile;
}

// "bricks" and "cracked" are special; any other variant text gives the plain bevelled block.
Image TilePainter::Stone(const std::string& variant) const {
  Image tile(kSize, kSize, C("stone"));
  const Rgba light = C("stoneLight");
  const Rgba dark = C("stoneDark");
  auto bevel = [&](int x0, int y0, int x1, int y1) {  // inclusive block bounds
    for (int x = x0; x <= x1; ++x) {
      tile.Set(x, y0, light);
      tile.Set(x, y1, dark);
    }
    // The columns are drawn after the rows, so the top right corner ends dark and the bottom left
    // one light.
    for (int y = y0; y <= y1; ++y) {
      tile.Set(x0, y, light);
      tile.Set(x1, y, dark);
    }
  };
  if (variant == "bricks") {
    // Row 7 is the joint between two courses: two bricks of seven pixels above, then widths 3, 8
    // and 3 below so that the upright joints are staggered.
    for (int x = 0; x < kSize; ++x) tile.Set(x, 7, dark);
    bevel(1, 1, 7, 6);
    bevel(8, 1, 14, 6);
    bevel(1, 8, 3, 14);
    bevel(4, 8, 11, 14);
    bevel(12, 8, 14, 14);
  } else {
    bevel(1, 1, 14, 14);
    for (int y = 2; y < 14; ++y) {
      for (int x = 2; x < 14; ++x) {
        if (Hash(x, y, 8) < 0.05) tile.Set(x, y, dark);
        // Runs after the dark speck test, so light wins when a pixel passes both.
        if (Hash(x, y, 9) < 0.03) tile.Set(x, y, light);
      }
    }
    if (variant == "cracked") {
      const int crack[][2] = {{9, 2}, {9, 3}, {8, 4}, {8, 5}, {7, 6}, {8, 7}, {9, 8}, {9, 9}, {10, 10}, {6, 6}, {5, 7}};
      for (const auto& p : crack) tile.Set(p[0], p[1], C("outline"));
    }
  }
  // The frame goes on last and covers whatever reached the border.
  for (int i = 0; i < kSize; ++i) {
    tile.Set(i, 0, C("outline"));
    tile.Set(i, kSize - 1, C("outline"));
    tile.Set(0, i, C("outline"));
    tile.Set(kSize - 1, i, C("outline"));
  }
  return tile;
}

Image TilePainter::Masonry(Edges edges, bool cap, int rows) const {
  // Courses of bricks four pixels high, each course shifted by half a brick, under an optional slab five pixels
  // deep; bricks are told apart by the tile-local hash, so equal tiles join without a seam.
  Image tile(kSize, kSize);
  const Rgba outline = C("outline");
  const int slab = cap ? 5 : 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < kSize; ++x) {
      Rgba c;
      if (y < slab) {
        c = y == 1 ? C("slabLight") : (y == slab - 1 ? C("stoneDark") : C("slab"));
      } else {
        // A course is three brick rows and one mortar row; a brick is seven pixels and one mortar
        // column. With a cap, y 9 gives course 1 and by 0, and x 3 shifts to 7, which is a mortar
        // joint.
        const int course = (y - slab) / 4;
        const int shifted = x + (course % 2) * 4;
        const int by = (y - slab) % 4;
        if (by == 3 || shifted % 8 == 7) {
          c = C("mortar");
        } else {
          c = Hash(shifted / 8, course, 12) < 0.3 ? C("stoneDark") : C("stone");
          // The highlight replaces the brick's hashed tone on its top row, so that tone shows on
          // the two rows below.
          if (by == 0) c = C("stoneLight");
        }
      }
      if ((edges.left && x == 1) || (edges.right && x == kSize - 2) || (edges.bottom && y == rows - 2))
        c = C("stoneDark");
      if ((edges.left && x == 0) || (edges.right && x == kSize - 1) || (edges.bottom && y == rows - 1) ||
          (cap && y == 0))
        c = outline;
      tile.Set(x, y, c);
    }
  }
  if (cap && edges.left) tile.Set(0, 0, {});
  if (cap && edges.right) tile.Set(kSize - 1, 0, {});
  if (edges.bottom && edges.left) tile.Set(0, rows - 1, {});
  if (edges.bottom && edges.right) tile.Set(kSize - 1, rows - 1, {});
  return tile;
}

Image TilePainter::Planks() const {
  Image tile(kSize, kSize, C("wood"));
  const int joints[] = {10, 4, 12};
  for (int board = 0; board < 3; ++board) {
    // Boards start at rows 1, 6 and 11. The dark underside of the third falls on row 15, where the
    // frame drawn afterwards covers it.
    const int top = 1 + board * 5;
    for (int x = 1; x < kSize - 1; ++x) {
      tile.Set(x, top, C("woodLight"));
      tile.Set(x, top + 4, C("woodDark"));
      if (Hash(x, top + 2, 10) < 0.12) tile.Set(x, top + 2, C("woodDark"));  // grain
    }
    const int j = joints[board];
    for (int y = top; y < top + 4; ++y) tile.Set(j, y, C("woodDark"));
    tile.Set(j - 2, top + 2, C("outline"));  // nails either side of the joint
    tile.Set(j + 2, top + 2, C("outline"));
  }
  for (int i = 0; i < kSize; ++i) {
    tile.Set(i, 0, C("outline"));
    tile.Set(i, kSize - 1, C("outline"));
    tile.Set(0, i, C("outline"));
    tile.Set(kSize - 1, i, C("outline"));
  }
  return tile;
}

Image TilePainter::Bridge() const {
  Image tile(kSize, kSize);
  for (int x = 0; x < kSize; ++x) {
    tile.Set(x, 0, C("outline"));
    for (int y = 1; y <= 4; ++y) tile.Set(x, y, y == 1 ? C("woodLight") : C("wood"));
    tile.Set(x, 5, C("woodDark"));
    tile.Set(x, 6, C("outline"));
    // Gaps at columns 3, 7, 11 and 15 keep the four-pixel plank rhythm going across tile borders.
    if (x % 4 == 3) {
      for (int y = 1; y <= 5; ++y) tile.Set(x, y, C("woodDark"));
    }
  }
  // The rope under the planks sags a little and ties on at the tile's edges.
  for (int x = 0; x < kSize; ++x) {
    // The sag rounds to 0 at both end columns and to 2 in the middle, so the rope runs from row 8
    // down to row 10 and meets the next tile's rope at row 8.
    const int sag = static_cast<int>(std::lround(2.0 * std::sin(std::numbers::pi * (x + 0.5) / kSize)));
    tile.Set(x, 8 + sag, C("rope"));
  }
  return tile;
}

Image TilePainter::Water(bool surface) const {
  Image tile(kSize, kSize);
  const int body = colours_.value("waterAlpha", 140);
  // A liquid painted opaque (lava) is opaque throughout, its crest and sparkles too.
  auto alpha = [body](int translucent) { return body >= 255 ? 255 : translucent; };
  for (int x = 0; x < kSize; ++x) {
    // One full sine period spans the tile, so the wave continues into the next one; the crest
    // moves between rows 3 and 5. For deep water, -2 puts both crest rows above the tile and every
    // row is filled.
    const int crest = surface ? 4 + static_cast<int>(std::lround(1.2 * std::sin(2 * std::numbers::pi * x / kSize))) : -2;
    for (int y = 0; y < kSize; ++y) {
      if (y < crest) continue;
      // The palette overload taking an alpha is given a single character, so only the first one of
      // the role's text counts.
      Rgba c = palette_.Get(colours_.at("water").get<std::string>()[0], body);
      if (y == crest) c = palette_.Get(colours_.at("foam").get<std::string>()[0], alpha(220));
      if (y == crest + 1) c = palette_.Get(colours_.at("waterLight").get<std::string>()[0], alpha(190));
      if (y > crest + 1 && Hash(x, y, 11) < 0.035) c = palette_.Get(colours_.at("waterLight").get<std::string>()[0], alpha(170));
      tile.Set(x, y, c);
    }
  }
  return tile;
}

Image TilePainter::Slope(bool masonry, int left, int right, int below) const {
  // The surface runs from (0, 16 - left) to (16, 16 - right); each column's top pixel is the one the line crosses
  // at the column's middle, so a 1:1 slope is a clean staircase of single pixels and a 1:2 one of pairs. `below`
  // tiles down, the same painting goes on: the ground under a slope's foot, where its grass reaches.
  Image tile(kSize, kSize);
  const Rgba outline = C("outline");
  for (int x = 0; x < kSize; ++x) {
    const double line = (kSize - left) + (left - right) * (x + 0.5) / kSize - below * kSize;
    const int top = static_cast<int>(std::floor(line));
    const int fringe = static_cast<int>(Hash(x, 0, 5) * 3);
    for (int y = std::clamp(top, 0, kSize); y < kSize; ++y) {
      const int depth = y - top;  // under the surface, straight down
      Rgba c;
      if (depth == 0) {
        c = outline;
      } else if (masonry) {
        // A slab along the slope, then the wall's bricks as the wall tiles lay them.
        if (depth <= 4) {
          c = depth == 1 ? C("slabLight") : (depth == 4 ? C("stoneDark") : C("slab"));
        } else {
          const int course = y / 4;
          const int shifted = x + (course % 2) * 4;
          if (y % 4 == 3 || shifted % 8 == 7) {
            c = C("mortar");
          } else {
            c = Hash(shifted / 8, course, 12) < 0.3 ? C("stoneDark") : C("stone");
            if (y % 4 == 0) c = C("stoneLight");
          }
        }
      } else {
        // Grass a little deeper than on flat ground (a slope shows it at a slant), then the earth.
        const int grassEnd = 7 + fringe;
        if (depth < grassEnd) {
          c = depth <= 2 ? C("grassLight") : (depth <= 4 ? C("grass") : C("grassDark"));
          if (depth == 2 && Hash(x, 1, 6) < 0.35) c = C("grass");
        } else if (depth == grassEnd) {
          c = C("earthDark");
        } else {
          c = Earth(x, y, false);
        }
      }
      tile.Set(x, y, c);
    }
  }
  return tile;
}

Image TilePainter::ThinLedge(Edges edges, bool snow) const {
  // Boards on the top five rows, clear below: a jump-through ledge reads as thin and light beside the solid ones.
  // Snow, where it falls, lies on the boards.
  Image tile(kSize, kSize);
  const Rgba outline = C("outline");
  for (int x = 0; x < kSize; ++x) {
    tile.Set(x, 0, outline);
    for (int y = 1; y <= 3; ++y) tile.Set(x, y, y == 1 ? C("woodLight") : C("wood"));
    if (snow) tile.Set(x, 1, Hash(x, 1, 13) < 0.2 ? C("grass") : C("grassLight"));
    tile.Set(x, 4, outline);
    if (x % 8 == 7) tile.Set(x, 2, C("woodDark"));  // the joints between boards
  }
  // A bracket under each end.
  auto bracket = [&](int x0, int dx) {
    for (int y = 0; y <= 4; ++y) tile.Set(x0, y, outline);
    tile.Set(x0 + dx, 5, outline);
    tile.Set(x0 + 2 * dx, 5, C("woodDark"));
    tile.Set(x0 + 2 * dx, 6, outline);
  };
  if (edges.left) bracket(0, 1);
  if (edges.right) bracket(kSize - 1, -1);
  return tile;
}

Image TilePainter::Paint(const nlohmann::json& tile) const {
  if (tile.contains("colours")) {
    // A tile with colours of its own (lava among the water tiles) is painted by a painter with those colours.
    nlohmann::json colours = colours_;
    // Merges into a copy: the tile's roles replace those of the same name, the others stay, and
    // the shared table is untouched.
    colours.update(tile.at("colours"));
    nlohmann::json plain = tile;
    // Without this the nested Paint would enter the same branch again and never end.
    plain.erase("colours");
    return TilePainter(colours, palette_, decorations_).Paint(plain);
  }
  Image image = PaintKind(tile);
  // Single hand-placed pixels over the painted tile: "accents": [[x, y, "P"], ...].
  if (tile.contains("accents")) {
    for (const auto& accent : tile.at("accents")) {
      image.Set(accent.at(0).get<int>(), accent.at(1).get<int>(), palette_.Get(accent.at(2).get<std::string>()));
    }
  }
  return image;
}

Image TilePainter::PaintKind(const nlohmann::json& tile) const {
  const std::string kind = tile.at("kind").get<std::string>();
  const std::string edgeText = tile.value("edges", std::string());
  Edges edges{edgeText.find('l') != std::string::npos, edgeText.find('r') != std::string::npos,
              edgeText.find('b') != std::string::npos};
  const bool stony = tile.value("stony", false);
  if (kind == "grass") return Terrain(true, edges, kSize, 2, stony);
  if (kind == "earth") return Terrain(false, edges, kSize, 2, stony);
  if (kind == "ledge") return Terrain(true, {edges.left, edges.right, true}, 13, 1, stony);
  if (kind == "masonry") return Masonry(edges, tile.value("cap", false), kSize);
  if (kind == "masonry_ledge") return Masonry({edges.left, edges.right, true}, true, 13);
  if (kind == "stone") return Stone(tile.value("variant", std::string("block")));
  if (kind == "planks") return Planks();
  if (kind == "bridge") return Bridge();
  if (kind == "water_surface") return Water(true);
  if (kind == "water_deep") return Water(false);
  if (kind == "slope" || kind == "masonry_slope" || kind == "slope_under" || kind == "masonry_slope_under")
    return Slope(kind.rfind("masonry", 0) == 0, tile.at("left").get<int>(), tile.at("right").get<int>(),
                 kind.ends_with("_under") ? 1 : 0);
  if (kind == "thin_ledge") return ThinLedge(edges, tile.value("snow", false));
  if (kind == "spare") return Image(kSize, kSize);
  if (kind == "decoration") {
    const Image& image = decorations_.Get(tile.at("frame").get<std::string>()).image;
    if (image.Width() != kSize || image.Height() != kSize) {
      throw ArtError("decoration '" + tile.at("frame").get<std::string>() + "' must be 16x16");
    }
    return image;
  }
  throw ArtError("unknown tile kind '" + kind + "'");
}

}  // namespace art
