#pragma once
// A picture in the UI: a sprite frame, or a plain rectangle of `color` without one. A frame with "slice" borders
// in its sheet is drawn nine-sliced (corners keep their size, edges and middle stretch), so one panel frame fits
// any size. `nativeSize` sizes the element to the frame (times the sheet's UI scale) instead of its RectTransform
// size; `preserveAspect` fits the frame inside the element without stretching it.
// Content: {"type": "UIImage", "sprite": "sprites/ui.json#panel", "color": [1, 1, 1, 0.9],
//           "nativeSize": false, "preserveAspect": false, "raycastTarget": true}
#include "engine/ui/ui_graphic.h"

namespace engine {

template <typename T>
class TypeBuilder;
struct Sprite;

class UIImage : public UIGraphic {
 public:
  static void Describe(TypeBuilder<UIImage>& t);

  const Sprite* sprite = nullptr;
  bool nativeSize = false;
  bool preserveAspect = false;

  void DrawUI(RenderContext& ctx, const UIDrawArgs& args) const override;
  Vec2 NativeSize() const override;
};

}  // namespace engine
