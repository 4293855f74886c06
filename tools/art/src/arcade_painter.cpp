/*
 * Paints the wall pixel by pixel, leaving the arch openings untouched, then lays optional torches
 * and chains over it. One Arches value describes the openings for both the wall loop and the torch
 * glow, so the two agree on where stone ends. The wall has to come first, because the glow only
 * tints pixels that are already painted. Chains go last and cover whatever they cross. Columns
 * wrap at the image edge in each step, which is what lets the layer repeat sideways.
 */
#include "arcade_painter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "art_error.h"
#include "dither.h"
#include "periodic_noise.h"
#include "rng.h"

namespace art {

namespace {

// Each opening sits in the middle of a bay that is spacing columns wide. Spacing must not be zero,
// since Open divides by it once count is positive.
struct Arches {
  int count, width, top, bottom, spacing;
  // Inside an opening: below the arch's round top and above its sill.
  bool Open(int x, int y) const {
    if (count <= 0 || y >= bottom) return false;
    // The double remainder keeps the result positive for negative x: with a spacing of 80, column
    // -1 becomes 79. The rim test and the torch glow both ask about columns outside the image.
    const int local = ((x % spacing) + spacing) % spacing;
    const double half = width / 2.0;
    // Distance from the pixel's centre to the middle of the bay. With spacing 80 and width 40,
    // column 20 gives -19.5 and is open, column 19 gives -20.5 and is wall.
    const double dx = local + 0.5 - spacing / 2.0;
    if (std::abs(dx) > half) return false;
    // Below this row the sides are straight; above it a half circle closes the opening. Top 40 and
    // width 40 put it at row 60.
    const double springLine = top + half;
    if (y >= springLine) return true;
    const double dy = y + 0.5 - springLine;
    return dx * dx + dy * dy <= half * half;
  }
};

void SetWrapped(Image& image, int x, int y, Rgba c) {
  const int w = image.Width();
  image.Set(((x % w) + w) % w, y, c);
}

// A torch on its bracket, flame upward from (x, y), lighting the wall around it in a dithered ring.
void PaintTorch(Image& image, int x, int y, int glow, const Palette& palette, const Arches& arches) {
  const Rgba warm = palette.Get('O');
  for (int dy = -glow; dy <= glow; ++dy)
    for (int dx = -glow; dx <= glow; ++dx) {
      // Distance as a share of the glow radius: 0 at the centre, 1 on the rim of the ring.
      const double d = std::sqrt(dx * dx + dy * dy) / glow;
      // The ring is centred on the middle row of the flame, which spans y - 5 to y - 1.
      const int px = x + dx, py = y - 3 + dy;
      if (d > 1 || arches.Open(px, py) || image.At(((px % image.Width()) + image.Width()) % image.Width(), py).IsClear())
        continue;
      // The mix fades outward: 0.55 at the centre turns 9 of every 16 pixels warm, 0.275 halfway
      // out turns 4, and the rim none.
      if (Dither::PickSecond(px, py, 0.55 * (1 - d))) SetWrapped(image, px, py, warm);
    }
  const Rgba stick = palette.Get('d'), iron = palette.Get('G');
  for (int dy = 0; dy < 6; ++dy) SetWrapped(image, x, y + dy, stick);
  for (int dx = -1; dx <= 1; ++dx) SetWrapped(image, x + dx, y + 1, iron);
  const char flame[5][5] = {{'.', '.', 'o', '.', '.'}, {'.', 'o', 'j', 'o', '.'}, {'.', 'o', 'Y', 'o', '.'},
                            {'o', 'j', 'Y', 'j', 'o'}, {'.', 'r', 'j', 'r', '.'}};
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col)
      if (flame[row][col] != '.') SetWrapped(image, x - 2 + col, y - 5 + row, palette.Get(flame[row][col]));
}

// Links repeat every four rows: three rows with two sides, then one seen edge on. The shackle adds
// two rows below length.
void PaintChain(Image& image, int x, int length, Rgba light, Rgba dark) {
  for (int y = 0; y < length; ++y) {
    if (y % 4 == 3) {  // a link seen side on
      SetWrapped(image, x, y, dark);
    } else {
      SetWrapped(image, x - 1, y, y % 4 == 0 ? dark : light);
      SetWrapped(image, x + 1, y, dark);
    }
  }
  for (int dx = -2; dx <= 2; ++dx) SetWrapped(image, x + dx, length, dark);  // a shackle at the end
  SetWrapped(image, x - 2, length + 1, dark);
  SetWrapped(image, x + 2, length + 1, dark);
}

}  // namespace

Image ArcadePainter::Paint(const nlohmann::json& params, const Palette& palette) {
  const int width = params.value("width", 320);
  const int height = params.value("height", 180);
  Image image(width, height);

  const auto& a = params.at("arches");
  // Spacing 1 is a harmless divisor until the real bay width is known; with no arches it stays 1.
  Arches arches{a.value("count", 4), a.value("width", 40), a.value("top", 40), a.value("bottom", height), 1};
  if (arches.count > 0) {
    if (width % arches.count != 0) throw ArtError("the arches must divide the width evenly to wrap");
    arches.spacing = width / arches.count;
  }
  const int brickW = params.value("brickWidth", 16), brickH = params.value("brickHeight", 8);
  if (brickW <= 0 || brickH <= 0 || width % brickW != 0) throw ArtError("bricks must divide the width evenly");
  const int wallTop = params.value("wallTop", 0);
  const Rgba mortar = palette.Get(params.at("mortar").get<std::string>());
  const Rgba brick = palette.Get(params.at("brick").get<std::string>());
  const Rgba light = palette.Get(params.at("brickLight").get<std::string>());
  const Rgba worn = palette.Get(params.at("brickWorn").get<std::string>());
  const Rgba edge = palette.Get(params.at("edge").get<std::string>());
  const PeriodicNoise wear(width, params.value("seed", 5));

  for (int y = wallTop; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (arches.Open(x, y)) continue;
      const bool rim = arches.Open(x - 1, y) || arches.Open(x + 1, y) || arches.Open(x, y - 1) || arches.Open(x, y + 1);
      if (rim) {
        image.Set(x, y, edge);
        continue;
      }
      const int course = (y - wallTop) / brickH;
      // Odd courses shift by half a brick, 8 pixels for a width of 16, to give the running bond.
      const int shifted = x + (course % 2) * brickW / 2;
      const int bx = ((shifted % brickW) + brickW) % brickW, by = (y - wallTop) % brickH;
      // Wrapping the index gives both halves of a brick cut by the image edge the same wear. At
      // width 320 in an odd course, x = 319 yields 327 / 16 = 20, which wraps to 0, the index at x
      // = 0.
      const int brickIndex = ((shifted / brickW) % (width / brickW) + width / brickW) % (width / brickW);
      Rgba c = brick;
      if (bx == 0 || by == 0) {
        c = mortar;
      } else if (by == 1 || bx == 1) {
        c = light;
      } else if (wear.Hash(brickIndex, course) < 0.3) {
        c = worn;
      }
      image.Set(x, y, c);
    }
  }

  if (params.contains("torches") && arches.count > 0) {
    const auto& t = params.at("torches");
    const int y = t.value("y", height / 2), glow = t.value("glow", 10);
    // Multiples of the spacing are the borders between bays, so each torch stands mid-pillar. The
    // first is at column 0 and its left half wraps to the right edge.
    for (int i = 0; i < arches.count; ++i) PaintTorch(image, i * arches.spacing, y, glow, palette, arches);
  }
  if (params.contains("chains")) {
    const auto& c = params.at("chains");
    Rng rng(c.value("seed", 1));
    const int count = c.value("count", 4);
    const Rgba chainLight = palette.Get(c.value("light", std::string("g")));
    const Rgba chainDark = palette.Get(c.value("dark", std::string("G")));
    for (int i = 0; i < count; ++i) {
      // One chain per equal slice keeps them from bunching. With width 320 and 4 chains, chain 1
      // lands between 96 and 144.
      const int x = static_cast<int>((i + rng.Range(0.2, 0.8)) * width / count);
      PaintChain(image, x, rng.Range(c.value("minLength", 20), c.value("maxLength", 60) + 1), chainLight, chainDark);
    }
  }
  return image;
}

}  // namespace art
