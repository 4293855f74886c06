#pragma once
// The base of UI components that draw (UIImage, UIText): a colour, and whether a pointer pressing on it stops
// there (a panel over buttons keeps presses from reaching them; a press on a button's own icon goes to the
// button, the nearest UIButton or OnScreenButton at or above the element).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace engine {

class RenderContext;

// What the UI system hands a graphic to draw itself.
struct UIDrawArgs {
  Rect screen;                  // the element on the screen, logical pixels, y down
  Color tint = Color::White();  // from a button on the same object (pressed, selected, disabled)
  float scale = 1;              // screen pixels per canvas pixel
};

class UIGraphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  virtual void DrawUI(RenderContext& ctx, const UIDrawArgs& args) const = 0;
  // The size the element wants when it asks for it (an image's sprite); zero when it has no opinion.
  virtual Vec2 NativeSize() const { return {}; }
};

constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
