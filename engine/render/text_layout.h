#pragma once
// Where a piece of text lands on the logical screen, worked out the way RenderContext::DrawText draws it: the text
// rasterised at the window's resolution (its size times the output scale, wrapped at the wrap width times the
// output scale), the raster's top-left placed from the anchor point by the alignment and rounded to whole pixels,
// and the outline's rim (and a shadow) around it. No renderer is needed, so checks of the UI's texts run headless.
//   engine::TextBox box = engine::MeasureTextBox(*font, "Continue", {320, 180}, style, 2.0f);  // 1280x720
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/rect.h"
#include "engine/render/text_style.h"

namespace engine {

class Font;

// The top-left corner of a `size` text hanging from `at` by the style's alignment, in whole logical pixels.
Vec2 TextTopLeft(Vec2 at, Vec2 size, const TextStyle& style);

// The raster pixels the text cache makes for `text`: at `rasterSize`, with an outline of `outline` pixels when
// above 0, wrapped at `wrapPixels` (0: only at line breaks). Zero when there is nothing to draw.
Vec2 TextRasterSize(const Font& font, std::string_view text, int rasterSize, int outline, int wrapPixels);

// The glyphs' own raster (`fill`, what a text box holds) and every pixel the text may colour with its outline and
// shadow (`ink`), in logical pixels.
struct TextBox {
  Rect fill, ink;
};
TextBox MeasureTextBox(const Font& font, std::string_view text, Vec2 at, const TextStyle& style, float outputScale);

}  // namespace engine
