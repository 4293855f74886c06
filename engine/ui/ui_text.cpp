/*
 * Draws one string inside its element's rectangle, or measures where it would land. DrawUI and
 * Measure build on the same DrawnFont, Style and AnchorPoint, and each sets the wrap width itself,
 * so a change to one must be matched in the other or the measured box stops agreeing with the
 * drawn text.
 */
#include "engine/ui/ui_text.h"

#include <cmath>

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/core/runtime.h"
#include "engine/render/font.h"
#include "engine/render/render_context.h"

namespace engine {

namespace {

// An unknown word returns false and leaves `out` untouched; Style ignores the result and then
// keeps the alignment TextStyle starts with.
bool ParseAlign(const std::string& s, TextAlign& out) {
  if (s == "left") out = TextAlign::Left;
  else if (s == "center") out = TextAlign::Center;
  else if (s == "right") out = TextAlign::Right;
  else return false;
  return true;
}

bool ParseVAlign(const std::string& s, TextVAlign& out) {
  if (s == "top") out = TextVAlign::Top;
  else if (s == "middle") out = TextVAlign::Middle;
  else if (s == "bottom") out = TextVAlign::Bottom;
  else return false;
  return true;
}

}  // namespace

void UIText::Describe(TypeBuilder<UIText>& t) {
  t.Field("text", &UIText::text)
      .Field("font", &UIText::font)
      .Field("fontSize", &UIText::fontSize)
      .Field("color", &UIText::color)
      .Field("align", &UIText::align)
      .Field("valign", &UIText::valign)
      .Field("outline", &UIText::outline)
      .Field("shadow", &UIText::shadow)
      .Field("wrap", &UIText::wrap)
      .Field("raycastTarget", &UIText::raycastTarget)
      .Method("SetText", &UIText::SetText);
}

// The parsed values are dropped and only the words stay, so an `align` changed after loading is
// not checked again here.
void UIText::OnFieldsLoaded() {
  TextAlign a;
  TextVAlign v;
  if (!ParseAlign(align, a)) throw ContentError("", "UIText > align", "'" + align + "' is not left, center or right");
  if (!ParseVAlign(valign, v))
    throw ContentError("", "UIText > valign", "'" + valign + "' is not top, middle or bottom");
  if (fontSize < 1) throw ContentError("", "UIText > fontSize", "the size is 1 pixel or more");
}

TextStyle UIText::Style(float scale) const {
  TextStyle style;
  // Whole pixels, never below 1: size 16 at scale 1.5 gives 24, while size 1 at 0.3 rounds to 0
  // and is raised to 1.
  style.size = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  style.color = color;
  ParseAlign(align, style.align);
  ParseVAlign(valign, style.valign);
  // No minimum here, so an outline of 1 at scale 0.4 rounds to 0 and disappears.
  style.outline = static_cast<int>(std::lround(outline * scale));
  style.shadow = shadow;
  style.shadowOffset = {scale, scale};
  return style;
}

// Screen y grows downwards, so Top is r.y. A centered rectangle with x 100 and width 80 gives x
// 140.
Vec2 UIText::AnchorPoint(const Rect& r, TextAlign align, TextVAlign valign) {
  float x = align == TextAlign::Left ? r.x : align == TextAlign::Right ? r.Right() : r.x + r.w / 2;
  float y = valign == TextVAlign::Top ? r.y : valign == TextVAlign::Bottom ? r.Bottom() : r.y + r.h / 2;
  return {x, y};
}

const Font* UIText::DrawnFont() const { return font ? font : Runtime::Current().assets.Get<Font>(kDefaultFont); }

TextBox UIText::Measure(const Rect& screen, float scale, float outputScale) const {
  const Font* f = DrawnFont();
  if (text.empty() || !f) return {};
  TextStyle style = Style(scale);
  // The rectangle is already in screen pixels, like the scaled font size, so its width is not
  // scaled again.
  if (wrap) style.wrapWidth = screen.w;
  return MeasureTextBox(*f, text, AnchorPoint(screen, style.align, style.valign), style, outputScale);
}

void UIText::DrawUI(RenderContext& ctx, const UIDrawArgs& args) const {
  if (text.empty()) return;
  const Font* f = DrawnFont();
  if (!f) return;
  TextStyle style = Style(args.scale);
  style.color = Multiply(style.color, args.tint);
  // Tested after the tint, so a fully transparent tint also skips the drawing.
  if (style.color.a <= 0) return;
  if (wrap) style.wrapWidth = args.screen.w;
  ctx.DrawText(*f, text, AnchorPoint(args.screen, style.align, style.valign), style);
}

}  // namespace engine
