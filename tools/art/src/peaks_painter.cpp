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

    // Taller peaks stand further back: paint them first and let the lower ones in front
    // cover their feet. Each peak is a cone, lit on its left face.
    std::sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.height > b.height; });
    for (int x = 0; x < width; ++x) {
      const int top = height - static_cast<int>(std::lround(base));
      for (int y = std::max(top, 0); y < height; ++y) image.Set(x, y, shade);
    }
    for (const Peak& p : peaks) {
      for (int x = 0; x < width; ++x) {
        const double dx = WrappedDelta(p.x, x + 0.5, width);
        const double cone = p.height - std::abs(dx) * p.slope;
        if (cone <= 0) continue;
        const double ground = cone + (rough.Sample((x + 0.5) / step) - 0.5) * roughness;
        const int top = height - static_cast<int>(std::lround(ground));
        const bool litSide = dx < 0;
        // Snow reaches further down along gullies where the noise is high.
        const double snowLine = p.height - snowDepth * (0.6 + 0.8 * snowNoise.Sample(x / 4.0));
        for (int y = std::max(top, 0); y < height; ++y) {
          const bool snowy = height - y > snowLine;
          Rgba c = litSide ? lit : shade;
          if (snowy) c = litSide ? snow : snowShade;
          // Where this peak's edge crosses one behind it, a shaded line keeps them apart.
          if (y == top && !image.At(x, y).IsClear() && litSide) c = snowy ? snowShade : shade;
          image.Set(x, y, c);
        }
      }
    }
  }
  return image;
}

}  // namespace art
