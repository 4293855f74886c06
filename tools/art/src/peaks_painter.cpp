#include "peaks_painter.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "art_error.h"
#include "periodic_noise.h"

namespace art {

namespace {

struct Peak {
  double x = 0;
  double height = 0;
  double slope = 1;
};

// Signed horizontal distance from a to b on a loop of the given width.
double WrappedDelta(double a, double b, double width) {
  double d = std::fmod(b - a, width);
  if (d < -width / 2) d += width;
  if (d >= width / 2) d -= width;
  return d;
}

}  // namespace

Image PeaksPainter::Paint(const nlohmann::json& params, const Palette& palette) {
  const int width = params.value("width", 320);
  const int height = params.value("height", 180);
  Image image(width, height);

  for (const auto& range : params.at("ranges")) {
    std::vector<Peak> peaks;
    for (const auto& p : range.at("peaks")) {
      peaks.push_back({p.at(0).get<double>(), p.at(1).get<double>(), p.at(2).get<double>()});
    }
    if (peaks.empty()) throw ArtError("a mountain range needs peaks");
    const double base = range.value("base", 30.0);
    const int step = range.value("roughStep", 8);
    if (step <= 0 || width % step != 0) throw ArtError("roughStep must divide the layer width");
    const PeriodicNoise rough(width / step, range.value("seed", 1));
    const double roughness = range.value("roughness", 6.0);
    const double snowDepth = range.value("snowDepth", 20.0);
    const PeriodicNoise snowNoise(width / 4, range.value("seed", 1) + 17);
    const Rgba lit = palette.Get(range.at("lit").get<std::string>());
    const Rgba shade = palette.Get(range.at("shade").get<std::string>());
    const Rgba snow = palette.Get(range.at("snow").get<std::string>());
    const Rgba snowShade = palette.Get(range.at("snowShade").get<std::string>());

    for (int x = 0; x < width; ++x) {
      // The column belongs to whichever peak stands highest over it.
      double best = -1e9;
      const Peak* owner = &peaks.front();
      double ownerDx = 0;
      for (const Peak& p : peaks) {
        const double dx = WrappedDelta(p.x, x + 0.5, width);
        const double h = p.height - std::abs(dx) * p.slope;
        if (h > best) {
          best = h;
          owner = &p;
          ownerDx = dx;
        }
      }
      const double ground = std::max(base, best) + (rough.Sample((x + 0.5) / step) - 0.5) * roughness;
      const int top = height - static_cast<int>(std::lround(ground));
      const bool litSide = ownerDx < 0;
      // Snow reaches further down along gullies where the noise is high.
      const double snowLine = owner->height - snowDepth * (0.6 + 0.8 * snowNoise.Sample(x / 4.0));
      for (int y = std::max(top, 0); y < height; ++y) {
        const double above = height - y;
        const bool snowy = above > snowLine && best > base;
        // A thin lit ridge on the shaded face keeps the cone from looking flat.
        const bool ridge = !litSide && std::abs(ownerDx) < 1.5;
        Rgba c = litSide || ridge ? lit : shade;
        if (snowy) c = litSide || ridge ? snow : snowShade;
        image.Set(x, y, c);
      }
    }
  }
  return image;
}

}  // namespace art
