/*
 * Paints a vertical gradient by dithering between neighbouring colour stops, then sets clouds over
 * it if the parameters have any. One seeded generator serves all clouds in turn, so the same
 * parameters give the same picture, and an extra random draw in one cloud changes those after it.
 */
#include "sky_painter.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "art_error.h"
#include "dither.h"
#include "rng.h"

namespace art {

namespace {

// at is a fraction of the image height, 0 at the top and 1 at the bottom. Paint walks the stops in
// order, so they should be listed from top to bottom.
struct Stop {
  Rgba colour;
  double at = 0;
};

// One cloud as a set of discs standing on a flat base.
void PaintCloud(Image& sky, Rng& rng, int centreX, int baseY, int width, Rgba light, Rgba shade) {
  const int w = sky.Width();
  struct Puff {
    double x, y, r;
  };
  std::vector<Puff> puffs;
  const int count = std::max(2, width / 9);
  for (int i = 0; i < count; ++i) {
    const double along = (count == 1) ? 0.5 : static_cast<double>(i) / (count - 1);
    // A width of 36 gives four puffs: the end ones have edge 0 and radius 3, the inner ones edge
    // 2/3 and a radius from about 5.7 to 8.3.
    const double edge = 1.0 - std::abs(along * 2.0 - 1.0);  // puffs are bigger in the middle
    const double r = 3.0 + edge * rng.Range(4.0, 8.0);
    puffs.push_back({centreX - width / 2.0 + along * width, baseY - r * 0.35, r});
  }
  // A radius stays below 11, so a puff rises less than 15 above the base and 20 rows are enough.
  // Stopping at baseY cuts the discs off flat.
  const int top = baseY - 20;
  for (int y = top; y <= baseY; ++y) {
    for (int x = centreX - width / 2 - 12; x <= centreX + width / 2 + 12; ++x) {
      bool inside = false;
      bool lower = false;
      for (const Puff& p : puffs) {
        const double dx = x + 0.5 - p.x;
        const double dy = y + 0.5 - p.y;
        if (dx * dx + dy * dy <= p.r * p.r) {
          inside = true;
          // The underside of each puff sits in shade.
          lower = lower || dy > p.r * 0.35;
        }
      }
      if (!inside) continue;
      const bool shaded = lower || y >= baseY - 1;
      // Only x wraps; rows above or below the sky are dropped by Set.
      sky.Set(((x % w) + w) % w, y, shaded ? shade : light);
    }
  }
}

}  // namespace

Image SkyPainter::Paint(const nlohmann::json& params, const Palette& palette) {
  const int width = params.value("width", 320);
  const int height = params.value("height", 180);
  std::vector<Stop> stops;
  for (const auto& stop : params.at("gradient")) {
    stops.push_back({palette.Get(stop.at(0).get<std::string>()), stop.at(1).get<double>()});
  }
  if (stops.size() < 2) throw ArtError("sky gradient needs at least two stops");

  Image sky(width, height);
  for (int y = 0; y < height; ++y) {
    const double v = (y + 0.5) / height;
    // Finds the pair of stops around v. With stops at 0, 0.6 and 1, v = 0.7 moves i to 1 and t
    // becomes 0.25.
    std::size_t i = 0;
    while (i + 2 < stops.size() && v > stops[i + 1].at) ++i;
    const Stop& a = stops[i];
    const Stop& b = stops[i + 1];
    // The small minimum avoids dividing by zero when two stops share a position; the clamp holds
    // the end colours beyond the outer stops.
    const double t = std::clamp((v - a.at) / std::max(1e-9, b.at - a.at), 0.0, 1.0);
    for (int x = 0; x < width; ++x) sky.Set(x, y, Dither::PickSecond(x, y, t) ? b.colour : a.colour);
  }

  if (!params.contains("clouds")) return sky;  // a cave's or a dungeon's dark has none
  const auto& clouds = params.at("clouds");
  Rng rng(clouds.value("seed", 1));
  const Rgba light = palette.Get(clouds.value("light", std::string("w")));
  const Rgba shade = palette.Get(clouds.value("shade", std::string("W")));
  const int count = clouds.value("count", 6);
  const int minY = clouds.value("minY", 20);
  const int maxY = clouds.value("maxY", 100);
  const int minWidth = clouds.value("minWidth", 24);
  const int maxWidth = clouds.value("maxWidth", 60);
  for (int i = 0; i < count; ++i) {
    // Spread clouds evenly with some jitter so they never bunch up on one side.
    const int x = static_cast<int>((i + rng.Range(0.0, 0.6)) * width / count);
    // The integer Range leaves out its upper end, hence the + 1 to make maxY possible.
    const int baseY = rng.Range(minY, maxY + 1);
    const int cloudWidth = rng.Range(minWidth, maxWidth + 1);
    PaintCloud(sky, rng, x, baseY, cloudWidth, light, shade);
  }
  return sky;
}

}  // namespace art
