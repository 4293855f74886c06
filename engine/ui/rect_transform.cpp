/*
 * Registers the rectangle's content fields and combines them with the object's local x and y.
 */
#include "engine/ui/rect_transform.h"

#include "engine/content/type_info.h"
#include "engine/core/transform.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("size", &RectTransform::size);
}

UIAnchors RectTransform::Anchors() const {
  // Read afresh on each call, so moving the object changes the result.
  return {anchorMin, anchorMax, pivot, transform().localPosition().xy(), size};
}

}  // namespace engine
