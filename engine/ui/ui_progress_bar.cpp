/*
 * Shows a value by rewriting the horizontal layout of another object, the fill. `SetValue` applies
 * it at once, and the layout pass applies it again through `ApplyFill`.
 */
#include "engine/ui/ui_progress_bar.h"

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void UIProgressBar::Describe(TypeBuilder<UIProgressBar>& t) {
  t.Field("value", &UIProgressBar::value).Field("fill", &UIProgressBar::fill).Method("SetValue", &UIProgressBar::SetValue);
}

void UIProgressBar::SetValue(float v) {
  value = v;
  ApplyFill();
}

void UIProgressBar::ApplyFill() const {
  GameObject* go = fill.Get();
  if (!go) return;
  auto* rect = go->GetComponent<RectTransform>();
  if (!rect) return;
  float v = value >= 0 ? Clamp(value, 0, 1) : 0;  // NaN reads as empty
  rect->anchorMin.x = 0;
  // At 0.25 in a 200 wide parent the fill is 50 wide, starting at the parent's left edge.
  rect->anchorMax.x = v;
  // The fill spans exactly its anchors horizontally.
  rect->size.x = 0;
  rect->pivot.x = 0;
  Vec3 p = go->transform().localPosition();
  // Only a non-zero x is written back; y and z keep their values.
  if (p.x != 0) go->transform().SetLocalPosition({0, p.y, p.z});
}

}  // namespace engine
