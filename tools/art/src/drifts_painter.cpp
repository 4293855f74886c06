/*
 * Paints rows of snow back to front into one clear image, later rows covering earlier ones. For
 * each row, DriftOutline works out the snow height and the distance from the last crest per
 * column, and firs, snow, cornice and boulders are then placed from that outline. One generator,
 * seeded per row, is drawn from in a fixed order (outline, firs, boulders), so an added draw
 * changes what follows in that row but no other row.
 */
#include "drifts_painter.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <vector>

#include "art_error.h"
#include "colour_roles.h"
#include "rng.h"

namespace art {

namespace {

// In C++ a negative x gives a negative remainder, so the width is added: at width 320, x = -3
// lands on 317. Rows do not wrap.
void SetWrapped(Image& image, int x, int y, Rgba c) {
  const int w = image.Width();
  image.Set(((x % w) + w) % w, y, c);
}

// One row's outline: the height of the snow above the image's bottom at every column, and where each lee face is.
struct Outline {
  std::vector<double> ground;  // height above the bottom
  std::vector<int> sinceCrest;  // columns since the last crest (0 at a crest)
  std::vector<double> crestHeight;  // the height of the last crest
};

Outline DriftOutline(const nlohmann::json& row, int width, Rng& rng, int drop) {
  const int count = row.value("drifts", 4);
  if (count <= 0) throw ArtError("drifts: a row needs at least one drift");
  const double base = row.at("base").get<double>();
  const auto& rise = row.at("rise");
  const auto& trough = row.at("trough");
  std::vector<int> crests;
  std::vector<double> heights, troughs;
  for (int i = 0; i < count; ++i) {
    // Each crest gets its own slot, which keeps the list sorted: 4 drifts on 320 columns have
    // slots of 80, so crest 0 lands at 12 to 67 and crest 1 at 92 to 147.
    crests.push_back(static_cast<int>((i + rng.Range(0.15, 0.85)) * width / count));
    heights.push_back(base + rng.Range(rise.at(0).get<double>(), rise.at(1).get<double>()));
    troughs.push_back(base - rng.Range(trough.at(0).get<double>(), trough.at(1).get<double>()));
  }
  Outline o{std::vector<double>(width), std::vector<int>(width), std::vector<double>(width)};
  for (int i = 0; i < count; ++i) {
    const int from = crests[i];
    // The last drift runs past the right edge to the first crest, so the lengths add up to the
    // width and each column is filled once.
    const int to = i + 1 < count ? crests[i + 1] : crests[0] + width;
    const int length = to - from;
    // At most a third of the drift is lee, which leaves room for the rise: drop 10 on length 24
    // gives 8. A length below 3 gives 0, and the division by lee is not reached.
    const int lee = std::min(drop, length / 3);
    const double next = heights[(i + 1) % count];
    for (int u = 0; u < length; ++u) {
      double h;
      if (u < lee) {
        // The lee face falls off the crest steeply and flattens into the trough.
        const double t = static_cast<double>(u) / lee;
        // Half way along, three quarters of the fall is done: from 60 to a trough of 40, t = 0.5
        // gives 45.
        h = heights[i] + (troughs[i] - heights[i]) * (1 - (1 - t) * (1 - t));
      } else {
        // The windward side rises smoothly to the next crest.
        const double v = static_cast<double>(u - lee) / (length - lee);
        h = troughs[i] + (next - troughs[i]) * (0.5 - 0.5 * std::cos(std::numbers::pi * v));
      }
      const int x = (from + u) % width;
      o.ground[x] = h;
      o.sinceCrest[x] = u;
      o.crestHeight[x] = heights[i];
    }
  }
  return o;
}

void PaintFir(Image& image, int x, int groundY, int size, Rgba needle, Rgba needleLit, Rgba snow, Rgba trunk) {
  for (int y = groundY - 2; y <= groundY + 1; ++y) SetWrapped(image, x, y, trunk);
  int bottom = groundY - 2;
  for (int tier = 0; tier < 4; ++tier) {
    const int half = std::max(1, size - tier * size / 4);
    const int tierHeight = half + 1;
    for (int r = 0; r < tierHeight; ++r) {
      const int y = bottom - r;
      const int reach = half * (tierHeight - r) / tierHeight;
      for (int dx = -reach; dx <= reach; ++dx) SetWrapped(image, x + dx, y, dx < 0 ? needleLit : needle);
      // Snow lies along each tier's upper edge on the windward (left) side and on the tips of its branches.
      SetWrapped(image, x - reach, y, snow);
      if (reach > 1) SetWrapped(image, x - reach + 1, y, snow);
      if (r == 0) SetWrapped(image, x + reach, y, snow);
    }
    // Moving up by only two thirds lets each tier overlap the one below: a tier 9 rows high lifts
    // the next by 6.
    bottom -= tierHeight * 2 / 3;
  }
  SetWrapped(image, x, bottom, snow);
}

void PaintBoulder(Image& image, int x, int groundY, int size, Rgba rock, Rgba rockShade, Rgba snow) {
  const double rx = size;
  const double ry = size * 0.9;
  // The ellipse is centred on groundY and cut off just below it, so little more than its upper
  // half shows and the boulder looks buried.
  for (int y = groundY - static_cast<int>(ry) - 1; y <= groundY + 1; ++y) {
    for (int dx = -size - 1; dx <= size + 1; ++dx) {
      const double ex = (dx + 0.5) / rx;
      const double ey = (y + 0.5 - groundY) / ry;
      if (ex * ex + ey * ey > 1) continue;
      Rgba c = dx < size / 3 ? rock : rockShade;
      if (ey < -0.55 && dx < size / 2) c = snow;  // a cap of snow on its top
      SetWrapped(image, x + dx, y, c);
    }
  }
}

}  // namespace

Image DriftsPainter::Paint(const nlohmann::json& params, const Palette& palette) {
  const int width = params.value("width", 320);
  const int height = params.value("height", 180);
  Image image(width, height);

  for (const auto& row : params.at("rows")) {
    Rng rng(row.value("seed", 1));
    const int drop = row.value("drop", 10);
    const int lip = row.value("lip", 3);
    const int lipThick = row.value("lipThick", 2);
    const int deepFrom = row.value("deepFrom", 40);
    const auto& colours = row.at("colours");
    const Rgba rim = RoleColour(palette, colours, "rim", "drifts");
    const Rgba body = RoleColour(palette, colours, "body", "drifts");
    const Rgba lee = RoleColour(palette, colours, "lee", "drifts");
    const Rgba deep = RoleColour(palette, colours, "deep", "drifts");
    const Outline o = DriftOutline(row, width, rng, drop);
    // Heights count up from the bottom, rows down from the top: ground 45.4 in a 180 high image
    // gives row 135.
    auto topAt = [&](int x) { return height - static_cast<int>(std::lround(o.ground[((x % width) + width) % width])); };

    // Firs first, so the snow in front covers their feet.
    if (row.contains("firs")) {
      const auto& firs = row.at("firs");
      const int count = firs.value("count", 6);
      const int minSize = firs.value("minSize", 4);
      const int maxSize = firs.value("maxSize", 8);
      for (int i = 0; i < count; ++i) {
        int x = static_cast<int>((i + rng.Range(0.1, 0.9)) * width / count);
        // Firs grow on the windward side, never on the lee face.
        while (o.sinceCrest[x % width] < drop + 2) x = (x + 3) % width;
        auto colour = [&](const char* role) { return RoleColour(palette, firs, role, "drifts: firs"); };
        PaintFir(image, x, topAt(x) + 1, rng.Range(minSize, maxSize + 1), colour("needle"), colour("needleLit"),
                 colour("snow"), colour("trunk"));
      }
    }

    for (int x = 0; x < width; ++x) {
      const int top = topAt(x);
      const bool onLee = o.sinceCrest[x] < drop;
      for (int y = std::max(top, 0); y < height; ++y) {
        const int depth = y - top;
        // On the windward side 2 rows of rim lie over body; on the lee face 2 rows of body lie
        // over 8 of lee, then body again. From deepFrom down, deep replaces either.
        Rgba c = depth < 2 ? (onLee ? body : rim) : (onLee && depth < 10 ? lee : body);
        if (depth >= deepFrom) c = deep;
        image.Set(x, y, c);
      }
      // The cornice: the crest's snow reaches out over the lee face, with the air (and its shadow) beneath.
      if (o.sinceCrest[x] < lip) {
        const int crestTop = height - static_cast<int>(std::lround(o.crestHeight[x]));
        for (int y = crestTop; y < crestTop + lipThick; ++y) image.Set(x, y, rim);
        // At most one row of shadow is painted, and only where the surface lies lower. With the
        // crest at row 120 and a thickness of 2, rim takes rows 120 and 121, the shadow row 122.
        for (int y = crestTop + lipThick; y < std::min(top, crestTop + lipThick + 1); ++y) image.Set(x, y, lee);
      }
    }

    // Boulders come after the snow, so they stand in front of it where the firs stand behind.
    if (row.contains("boulders")) {
      const auto& boulders = row.at("boulders");
      const int count = boulders.value("count", 3);
      for (int i = 0; i < count; ++i) {
        int x = static_cast<int>((i + rng.Range(0.1, 0.9)) * width / count);
        while (o.sinceCrest[x % width] < drop + 2) x = (x + 3) % width;
        auto colour = [&](const char* role) { return RoleColour(palette, boulders, role, "drifts: boulders"); };
        PaintBoulder(image, x, topAt(x) + 1, rng.Range(boulders.value("minSize", 3), boulders.value("maxSize", 5) + 1),
                     colour("rock"), colour("rockShade"), colour("snow"));
      }
    }
  }
  return image;
}

}  // namespace art
