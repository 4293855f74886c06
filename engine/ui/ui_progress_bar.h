#pragma once
// A bar that shows a value from 0 to 1 (a loading screen's progress): its `fill` object, an image inside the
// bar, is stretched from the bar's left edge to `value` of its width. The UI system applies the value every
// frame before laying out, so setting `value` is enough.
// Content: {"type": "UIProgressBar", "value": 0, "fill": "LoadingBar/Fill"} with the fill object carrying a
// RectTransform (its vertical anchors and size stay as content sets them) and a UIImage.
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {

template <typename T>
class TypeBuilder;

class UIProgressBar : public Behaviour {
 public:
  static void Describe(TypeBuilder<UIProgressBar>& t);

  float value = 0;
  ObjectRef fill;

  void SetValue(float v);
  // Sets the fill's horizontal anchors to the value.
  void ApplyFill() const;
};

}  // namespace engine
