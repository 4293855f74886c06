/*
 * Measures text by rasterising it with SDL_ttf at the output scale, then divides the raster size
 * back into logical pixels and places it from the anchor. MeasureTextBox does this for the plain
 * glyphs and, when there is an outline, again with it, growing the ink box to hold both. No result
 * is kept here, so each measurement renders the text afresh.
 */
#include "engine/render/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/font.h"

namespace engine {

namespace {
// At least 1, since a wrap width rounded down to 0 would turn wrapping off.
int Raster(float logical, float outputScale) { return std::max(1, static_cast<int>(std::lround(logical * outputScale))); }
Rect Union(const Rect& a, const Rect& b) {
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}
}  // namespace

Vec2 TextTopLeft(Vec2 at, Vec2 size, const TextStyle& style) {
  float x = at.x - (style.align == TextAlign::Center ? size.x / 2 : style.align == TextAlign::Right ? size.x : 0);
  float y = at.y - (style.valign == TextVAlign::Middle ? size.y / 2 : style.valign == TextVAlign::Bottom ? size.y : 0);
  return {std::round(x), std::round(y)};
}

// The same call the text cache makes, so the size is the drawn one to the pixel.
Vec2 TextRasterSize(const Font& font, std::string_view text, int rasterSize, int outline, int wrapPixels) {
  if (text.empty()) return {};
  TTF_Font* face = font.Face(rasterSize, outline);
  if (!face) return {};
  // A string_view need not end in a null byte, which SDL_ttf relies on.
  std::string line(text);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(face, line.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPixels));
  if (!surface) return {};
  Vec2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
  SDL_FreeSurface(surface);
  return size;
}

TextBox MeasureTextBox(const Font& font, std::string_view text, Vec2 at, const TextStyle& style, float outputScale) {
  const float scale = std::max(1.0f, outputScale);
  const int raster = Raster(static_cast<float>(style.size), scale);
  const int wrap = style.wrapWidth > 0 ? Raster(style.wrapWidth, scale) : 0;
  const Vec2 size = TextRasterSize(font, text, raster, 0, wrap) / scale;
  const Vec2 corner = TextTopLeft(at, size, style);
  TextBox box;
  box.fill = {corner.x, corner.y, size.x, size.y};
  box.ink = box.fill;
  if (style.outline > 0) {
    const int rim = Raster(static_cast<float>(style.outline), scale);
    const Vec2 outlined = TextRasterSize(font, text, raster, rim, wrap) / scale;
    // The rim is converted back from whole raster pixels: outline 1 at scale 1.5 rounds to 2,
    // which is 1.33 logical pixels, not 1.
    const float o = rim / scale;
    box.ink = Union(box.ink, Rect{corner.x - o, corner.y - o, outlined.x, outlined.y});
  }
  // Comes after the outline so that the shadow's box includes the rim.
  if (style.shadow)
    box.ink = Union(box.ink, Rect{box.ink.x + style.shadowOffset.x, box.ink.y + style.shadowOffset.y, box.ink.w,
                                  box.ink.h});
  return box;
}

}  // namespace engine
