/*
 * Paints rows of hills one over another, so the list in the parameters runs from back to front.
 * For each row a sum of sine waves gives the ground line, trees are planted along it, and the hill
 * is then filled from that line to the bottom of the image. Wave phases and tree placement come
 * from one generator per row, seeded by that row, so changing one row leaves the others as they
 * were.
 */
#include "hills_painter.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <vector>

#include "rng.h"

namespace art {

namespace {

struct TreeColours {
  Rgba light, mid, dark, trunk;
};

void SetWrapped(Image& image, int x, int y, Rgba c) {
  const int w = image.Width();
  image.Set(((x % w) + w) % w, y, c);
}

// With radius 6 the trunk starts 6 rows above groundY and the crown's centre lies 10 above it. The
// crown is painted second and covers the top two trunk rows, so no gap shows.
void PaintRoundTree(Image& image, int x, int groundY, int radius, const TreeColours& c) {
  const int trunkHeight = radius / 2 + 3;
  for (int y = groundY - trunkHeight; y <= groundY + 1; ++y) {
    SetWrapped(image, x, y, c.trunk);
    SetWrapped(image, x + 1, y, c.trunk);
  }
  const double cx = x + 1.0;
  const double cy = groundY - trunkHeight - radius + 2;
  for (int y = static_cast<int>(cy) - radius - 1; y <= cy + radius + 1; ++y) {
    for (int xx = static_cast<int>(cx) - radius - 1; xx <= cx + radius + 1; ++xx) {
      const double dx = xx + 0.5 - cx;
      const double dy = y + 0.5 - cy;
      if (dx * dx + dy * dy > radius * radius) continue;
      // For radius 6, an offset of (-2.5, -1.5) gives -0.67 and is light, while (1.5, 1.5) gives
      // 0.5 and is dark.
      const double lean = (dx + dy) / radius;  // light from the upper left
      Rgba col = c.mid;
      if (lean < -0.55) col = c.light;
      if (lean > 0.45) col = c.dark;
      SetWrapped(image, xx, y, col);
    }
  }
}

void PaintPine(Image& image, int x, int groundY, int size, const TreeColours& c) {
  SetWrapped(image, x, groundY + 1, c.trunk);
  SetWrapped(image, x, groundY, c.trunk);
  SetWrapped(image, x, groundY - 1, c.trunk);
  const int tiers = 3;
  int bottom = groundY - 2;
  for (int t = 0; t < tiers; ++t) {
    // Tiers shrink upward: size 8 gives half widths of 8, 6 and 4.
    const int half = size - t * size / 4;
    const int tierHeight = half + 1;
    for (int row = 0; row < tierHeight; ++row) {
      const int y = bottom - row;
      const int reach = half * (tierHeight - row) / tierHeight;
      for (int dx = -reach; dx <= reach; ++dx) SetWrapped(image, x + dx, y, dx < 0 ? c.mid : c.dark);
      // The lit edge is skipped where a tier narrows to one pixel, so its tip stays dark.
      if (reach > 0) SetWrapped(image, x - reach, y, c.light);
    }
    // Rising by only two thirds of the height overlaps the tiers: one 9 rows tall lifts the next
    // by 6.
    bottom -= tierHeight * 2 / 3;
  }
}

}  // namespace

Image HillsPainter::Paint(const nlohmann::json& params, const Palette& palette) {
  const int width = params.value("width", 320);
  const int height = params.value("height", 180);
  Image image(width, height);

  for (const auto& row : params.at("rows")) {
    Rng rng(row.value("seed", 1));
    const double base = row.at("base").get<double>();
    // Whole numbers of waves across the width keep the outline periodic.
    struct Wave {
      int count;
      double amplitude, phase;
    };
    std::vector<Wave> waves;
    for (const auto& w : row.at("waves")) {
      // Phases are drawn before the trees from the same generator, so adding a wave also
      // rearranges the row's trees.
      waves.push_back({w.at(0).get<int>(), w.at(1).get<double>(), rng.Range(0.0, 2 * std::numbers::pi)});
    }
    auto groundAt = [&](int x) {
      double h = base;
      for (const Wave& w : waves) h += w.amplitude * std::sin(2 * std::numbers::pi * w.count * (x + 0.5) / width + w.phase);
      // Turns a height above the bottom edge into an image row counted from the top: 70 in an
      // image 180 high is row 110.
      return height - static_cast<int>(std::lround(h));
    };
    const Rgba rim = palette.Get(row.at("rim").get<std::string>());
    const Rgba body = palette.Get(row.at("body").get<std::string>());
    const Rgba deep = palette.Get(row.at("deep").get<std::string>());
    const int deepFrom = row.value("deepFrom", 30);

    // Trees first, so the hill in front covers their trunks' feet.
    if (row.contains("trees")) {
      const auto& trees = row.at("trees");
      const TreeColours colours{palette.Get(trees.at("light").get<std::string>()),
                                palette.Get(trees.at("mid").get<std::string>()),
                                palette.Get(trees.at("dark").get<std::string>()),
                                palette.Get(trees.at("trunk").get<std::string>())};
      const int count = trees.value("count", 8);
      const double pineShare = trees.value("pineShare", 0.4);
      const int minSize = trees.value("minSize", 4);
      const int maxSize = trees.value("maxSize", 8);
      for (int i = 0; i < count; ++i) {
        // One tree per equal slice: with width 320 and 8 trees, tree 3 lands between columns 124
        // and 156.
        const int x = static_cast<int>((i + rng.Range(0.1, 0.9)) * width / count);
        const int size = rng.Range(minSize, maxSize + 1);
        const int groundY = groundAt(((x % width) + width) % width) + 1;
        // Drawn for each tree whatever its kind, so changing pineShare swaps kinds without moving
        // or resizing trees.
        if (rng.Unit() < pineShare) {
          PaintPine(image, x, groundY, size, colours);
        } else {
          PaintRoundTree(image, x, groundY, size, colours);
        }
      }
    }

    for (int x = 0; x < width; ++x) {
      const int top = groundAt(x);
      // Clamps only the loop, not the depth, so a hill rising past the top edge gets no false rim
      // there.
      for (int y = std::max(top, 0); y < height; ++y) {
        const int depth = y - top;
        Rgba c = body;
        if (depth < 2) c = rim;
        // Tested last, so a deepFrom below 2 wins over the rim.
        if (depth >= deepFrom) c = deep;
        image.Set(x, y, c);
      }
    }
  }
  return image;
}

}  // namespace art
