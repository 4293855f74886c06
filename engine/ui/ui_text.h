#pragma once
// Text in the UI, placed in its element's rectangle by its alignment: "align" left, center or right, "valign"
// top, middle or bottom. Without a font it uses the system's DejaVu Sans Bold. `wrap` breaks lines at the
// element's width. Text lets pointer presses through unless `raycastTarget` is set.
// Content: {"type": "UIText", "text": "Coins", "font": "system:DejaVuSans-Bold", "fontSize": 16,
//           "color": "#FFFFFF", "align": "center", "valign": "middle", "outline": 1, "shadow": false,
//           "wrap": false}
#include <string>

#include "engine/render/text_layout.h"
#include "engine/render/text_style.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

template <typename T>
class TypeBuilder;
class Font;

class UIText : public UIGraphic {
 public:
  static constexpr const char* kDefaultFont = "system:DejaVuSans-Bold";
  static void Describe(TypeBuilder<UIText>& t);

  UIText() { raycastTarget = false; }

  std::string text;
  const Font* font = nullptr;
  int fontSize = 16;
  std::string align = "center";
  std::string valign = "middle";
  int outline = 0;
  bool shadow = false;
  bool wrap = false;

  void SetText(std::string s) { text = std::move(s); }
  // Checks the alignment names (a content error names the one that is wrong).
  void OnFieldsLoaded() override;
  void DrawUI(RenderContext& ctx, const UIDrawArgs& args) const override;

  // The drawing style for a screen scale, and the point of the rectangle the text hangs from.
  TextStyle Style(float scale) const;
  // Where the text lands when drawn in `screen` (its element's rectangle, logical pixels) by a canvas of `scale` on
  // a window of `outputScale`: its glyphs, and every pixel with the outline (text_layout.h); empty for no text.
  TextBox Measure(const Rect& screen, float scale, float outputScale) const;
  static Vec2 AnchorPoint(const Rect& screen, TextAlign align, TextVAlign valign);

 private:
  const Font* DrawnFont() const;  // the font, or the default one
};

}  // namespace engine
