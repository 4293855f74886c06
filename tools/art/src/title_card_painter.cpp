/*
 * Paints one card back to front: the sky image becomes the canvas and so fixes the card's size,
 * peaks and hills go over it at the origin, then the title, then the sprites, where a later sprite
 * covers an earlier one. The title is composed at its natural size on a logo image of its own, and
 * only the finished logo is scaled and placed. A missing sheet or an empty gradient raises
 * ArtError, while a required key that is absent throws from the JSON library.
 */
#include "title_card_painter.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "art_error.h"
#include "hills_painter.h"
#include "peaks_painter.h"
#include "sky_painter.h"

namespace art {

namespace {

const SpriteSheet& SheetNamed(const std::map<std::string, SpriteSheet>& sheets, const std::string& name) {
  const auto it = sheets.find(name);
  if (it == sheets.end()) throw ArtError("title card needs the sheet '" + name + "'");
  return it->second;
}

std::string GlyphName(char c) {
  if (c == '\'') return "apostrophe";
  return std::string(1, c);
}

}  // namespace

// Works in two passes, because the image needs its final size before anything can be drawn: the
// first measures and collects glyphs, with a null pointer standing for a space, and the second
// draws them.
Image TitleCardPainter::SetText(const std::string& text, const SpriteSheet& letters, int spacing, int spaceWidth) {
  std::vector<const Image*> glyphs;
  int width = 0;
  int height = 0;
  for (char c : text) {
    if (c == ' ') {
      glyphs.push_back(nullptr);
      width += spaceWidth;
      continue;
    }
    const Image& glyph = letters.Get(GlyphName(c)).image;
    glyphs.push_back(&glyph);
    width += glyph.Width() + spacing;
    height = std::max(height, glyph.Height());
  }
  // The last glyph's spacing is taken off: two glyphs 5 wide with spacing 1 give 6 + 6 - 1 = 11.
  // An empty text still gets a 1 by 1 image.
  Image line(std::max(width - spacing, 1), std::max(height, 1));
  int x = 0;
  for (const Image* glyph : glyphs) {
    if (!glyph) {
      x += spaceWidth;
      continue;
    }
    line.Draw(*glyph, x, height - glyph->Height());  // glyphs share their baseline
    x += glyph->Width() + spacing;
  }
  return line;
}

Image TitleCardPainter::Paint(const nlohmann::json& params, const Palette& palette,
                              const std::map<std::string, SpriteSheet>& sheets) {
  Image card = SkyPainter::Paint(params.at("sky"), palette);
  card.Draw(PeaksPainter::Paint(params.at("peaks"), palette), 0, 0);
  card.Draw(HillsPainter::Paint(params.at("hills"), palette), 0, 0);

  // The name: glyph shapes filled with a top-to-bottom gradient per line, a dark
  // outline and a drop shadow, so it reads over sky and snow alike; then scaled up.
  const auto& title = params.at("title");
  const SpriteSheet& letters = SheetNamed(sheets, title.at("letters").get<std::string>());
  std::vector<Rgba> gradient;
  for (const auto& code : title.at("gradient")) gradient.push_back(palette.Get(code.get<std::string>()));
  if (gradient.empty()) throw ArtError("title gradient needs colours");
  const Rgba keep = palette.Get(title.value("keep", std::string("w")));
  std::vector<Image> lines;
  int logoWidth = 0;
  int logoHeight = 0;
  const int lineGap = title.value("lineGap", 2);
  for (const auto& text : title.at("lines")) {
    Image line = SetText(text.get<std::string>(), letters, title.value("spacing", 1), title.value("spaceWidth", 6));
    for (int y = 0; y < line.Height(); ++y) {
      // Splits the line's own height into even bands: 3 colours over 7 rows give rows 0 to 2 the
      // first, 3 and 4 the second, 5 and 6 the third.
      const Rgba fill = gradient[std::min<std::size_t>(gradient.size() - 1, y * gradient.size() / line.Height())];
      for (int x = 0; x < line.Width(); ++x) {
        const Rgba p = line.At(x, y);
        if (!p.IsClear() && !(p == keep)) line.Set(x, y, fill);  // the keep colour marks highlights
      }
    }
    logoWidth = std::max(logoWidth, line.Width());
    logoHeight += (lines.empty() ? 0 : lineGap) + line.Height();
    lines.push_back(std::move(line));
  }
  const Rgba outline = palette.Get(title.at("outline").get<std::string>());
  const int shadowDrop = title.value("shadowDrop", 1);
  // One pixel of margin on each side holds the outline, and shadowDrop extra rows at the bottom
  // keep the lowered shadow inside the image.
  Image logo(logoWidth + 2, logoHeight + 2 + shadowDrop);
  int lineY = 1;
  for (const Image& line : lines) {
    logo.Draw(line, 1 + (logoWidth - line.Width()) / 2, lineY);
    lineY += line.Height() + lineGap;
  }
  logo.AddOutline(outline);
  // Built after the outline is added, so that the outline casts a shadow too.
  Image shadow(logo.Width(), logo.Height());
  const Rgba shadowColour = palette.Get(title.at("shadow").get<std::string>());
  for (int y = 0; y < logo.Height(); ++y) {
    for (int x = 0; x < logo.Width(); ++x) {
      if (!logo.At(x, y).IsClear()) shadow.Set(x, y + shadowDrop, shadowColour);
    }
  }
  shadow.Draw(logo, 0, 0);
  const Image big = shadow.Scaled(title.value("scale", 2));
  card.Draw(big, (card.Width() - big.Width()) / 2, title.value("top", 8));

  // Sprites: "x" is the frame's pivot position and "ground" the line it stands on.
  for (const auto& sprite : params.at("sprites")) {
    const Frame& frame =
        SheetNamed(sheets, sprite.at("sheet").get<std::string>()).Get(sprite.at("frame").get<std::string>());
    Image picture = frame.image.Scaled(sprite.value("scale", 1));
    if (sprite.value("flip", false)) picture = picture.FlippedX();
    // pivotX is a fraction, so it is applied to the scaled width: 24 pixels at scale 2 with pivot
    // 0.5 start 24 left of x.
    const int x = sprite.at("x").get<int>() - static_cast<int>(frame.pivotX * picture.Width());
    const int y = sprite.at("ground").get<int>() - picture.Height();
    card.Draw(picture, x, y);
  }
  return card;
}

}  // namespace art
