#include "spires_painter.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "art_error.h"
#include "colour_roles.h"
#include "periodic_noise.h"
#include "rng.h"

namespace art {

namespace {

struct Spire {
  double x = 0;
  double height = 0;
  double left = 0;   // half-width of the lit (left) flank at the foot
  double right = 0;  // half-width of the shaded (right) flank
};

// Signed horizontal distance from a to b on a loop of the given width.
double WrappedDelta(double a, double b, double width) {
  double d = std::fmod(b - a, width);
  if (d < -width / 2) d += width;
  if (d >= width / 2) d -= width;
  return d;
}

void PaintSpires(Image& image, const nlohmann::json& params, const Palette& palette) {
  const int width = image.Width();
  const int height = image.Height();
  std::vector<Spire> spires;
  for (const auto& s : params.at("spires")) {
    if (s.size() != 4) throw ArtError("a spire is [x, height, left half-width, right half-width]");
    spires.push_back({s.at(0).get<double>(), s.at(1).get<double>(), s.at(2).get<double>(), s.at(3).get<double>()});
    if (spires.back().left <= 0 || spires.back().right <= 0) throw ArtError("a spire's half-widths must be positive");
  }
  if (spires.empty()) throw ArtError("spires: no spires");
  const double flank = params.value("flank", 1.6);  // above 1 the flanks are concave: a needle on a broad foot
  const int jagStep = params.value("jagStep", 4);
  if (jagStep <= 0 || width % jagStep != 0) throw ArtError("spires: jagStep must divide the layer width");
  const PeriodicNoise jag(width / jagStep, params.value("seed", 1));
  const double jagAmount = params.value("jag", 3.0);
  const double facet = params.value("facet", 7.0);
  const double facetSlant = params.value("facetSlant", 0.35);
  const int ledgeEvery = params.value("ledgeEvery", 0);
  const auto& colours = params.at("colours");
  const Rgba lit = RoleColour(palette, colours, "lit", "spires");
  const Rgba litFacet = RoleColour(palette, colours, "litFacet", "spires");
  const Rgba shade = RoleColour(palette, colours, "shade", "spires");
  const Rgba shadeFacet = RoleColour(palette, colours, "shadeFacet", "spires");
  const Rgba rime = RoleColour(palette, colours, "rime", "spires");
  const Rgba snow = RoleColour(palette, colours, "snow", "spires");

  // Taller spires stand further back: paint them first, the lower ones in front cover their feet.
  std::sort(spires.begin(), spires.end(), [](const Spire& a, const Spire& b) { return a.height > b.height; });
  for (const Spire& s : spires) {
    for (int x = 0; x < width; ++x) {
      const double dx = WrappedDelta(s.x, x + 0.5, width);
      const bool litSide = dx < 0;
      const double across = litSide ? -dx / s.left : dx / s.right;
      if (across >= 1) continue;
      // Jagged flanks, smooth at the very tip so the needle stays sharp.
      const double rough = (jag.Sample((x + 0.5) / jagStep) - 0.5) * jagAmount * std::min(1.0, across * 4);
      const double ground = s.height * std::pow(1 - across, flank) + rough;
      const int top = height - static_cast<int>(std::lround(ground));
      const int crest = height - static_cast<int>(std::lround(s.height));
      for (int y = std::max(top, 0); y < height; ++y) {
        // Facets: bands that run down and out from the crest, alternating two tones on each face.
        const int band = static_cast<int>(std::floor((std::abs(dx) + facetSlant * (y - crest)) / facet));
        Rgba c = litSide ? (band % 2 ? litFacet : lit) : (band % 2 ? shadeFacet : shade);
        const int depth = y - top;
        if (depth < (litSide ? 2 : 1)) c = litSide ? rime : snow;
        // Snow lies on ledges of the lit face, in short bands that thin out toward the foot.
        if (litSide && ledgeEvery > 0 && (y - crest) % ledgeEvery < 2 && across < 0.85 - 0.002 * (y - crest)) c = rime;
        // Where this spire's edge crosses one behind it, a dark line keeps them apart.
        if (depth == 0 && !image.At(x, y).IsClear()) c = shade;
        image.Set(x, y, c);
      }
    }
  }
}

void PaintGlacier(Image& image, const nlohmann::json& glacier, const Palette& palette) {
  const int width = image.Width();
  const int height = image.Height();
  Rng rng(glacier.value("seed", 1));
  const int top = height - glacier.at("top").get<int>();
  const int minWidth = glacier.value("seracMinWidth", 4);
  const int maxWidth = glacier.value("seracMaxWidth", 10);
  const int maxRise = glacier.value("seracMaxRise", 6);
  if (minWidth <= 0 || maxWidth < minWidth) throw ArtError("glacier: serac widths must be positive, min <= max");
  const auto& colours = glacier.at("colours");
  auto colour = [&](const char* role) { return RoleColour(palette, colours, role, "glacier"); };
  const Rgba ice = colour("ice");
  const Rgba iceLight = colour("iceLight");
  const Rgba iceShade = colour("iceShade");
  const Rgba snow = colour("snow");
  const Rgba crevasse = colour("crevasse");
  const int stripe = glacier.value("stripe", 4);
  if (stripe <= 0 || width % stripe != 0) throw ArtError("glacier: stripe must divide the layer width");
  const PeriodicNoise stripes(width / stripe, glacier.value("seed", 1) + 5);

  // The seracs: blocks of ice of random width and rise along the top; the last one ends at the width, so it wraps.
  std::vector<int> rise(width, 0);
  for (int x = 0; x < width;) {
    const int w = std::min(rng.Range(minWidth, maxWidth + 1), width - x);
    const int r = rng.Range(0, maxRise + 1);
    for (int i = 0; i < w; ++i) rise[x + i] = r;
    x += w;
  }
  for (int x = 0; x < width; ++x) {
    const int columnTop = top - rise[x];
    // Blue bands down the ice wall, light where the noise is high, shaded where it is low.
    const double n = stripes.Sample((x + 0.5) / stripe);
    const Rgba face = n > 0.62 ? iceLight : (n < 0.3 ? iceShade : ice);
    // A serac's right side is in shade where the next one is lower.
    const bool shadedEdge = rise[(x + 1) % width] < rise[x];
    for (int y = std::max(columnTop, 0); y < height; ++y) {
      Rgba c = y - columnTop < 2 ? snow : (shadedEdge ? iceShade : face);
      image.Set(x, y, c);
    }
  }
  // Crevasses: dark splits from the top down the wall, two pixels wide at the lip, then one.
  const int count = glacier.value("crevasses", 6);
  for (int i = 0; i < count; ++i) {
    const int x = static_cast<int>((i + rng.Range(0.2, 0.8)) * width / count);
    const int length = rng.Range(glacier.value("crevasseMin", 10), glacier.value("crevasseMax", 24) + 1);
    const int from = top - rise[x % width] + 1;
    for (int y = from; y < std::min(from + length, height); ++y) {
      image.Set(x % width, y, crevasse);
      if (y - from < length / 3) image.Set((x + 1) % width, y, crevasse);
    }
  }
}

}  // namespace

Image SpiresPainter::Paint(const nlohmann::json& params, const Palette& palette) {
  Image image(params.value("width", 320), params.value("height", 180));
  PaintSpires(image, params, palette);
  if (params.contains("glacier")) PaintGlacier(image, params.at("glacier"), palette);
  return image;
}

}  // namespace art
