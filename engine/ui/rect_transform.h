#pragma once
// Where a UI element sits in its parent's rectangle: anchors, pivot and size. The element's position from its
// anchor point is its object's local position (x, y in canvas pixels, y up), and its object's scale scales it
// about the pivot, children included, so animators that move and scale objects move and scale UI too.
// Content (all optional; the defaults centre a 100x100 element):
//   {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [48, 48]}
//   with the object's "position": [-8, -8]: a 48x48 element 8 px in from the top-right corner.
//   {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-20, -20]}: fills the parent
//   with 10 px margins.
// An object under a canvas without a RectTransform fills its parent.
#include "engine/core/component.h"
#include "engine/ui/ui_layout.h"

namespace engine {

template <typename T>
class TypeBuilder;

class RectTransform : public Component {
 public:
  static void Describe(TypeBuilder<RectTransform>& t);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};

  // Anchors, pivot and size with the object's local position.
  UIAnchors Anchors() const;
};

}  // namespace engine
