/*
 * Turns anchors into rectangles, carries scaling down a hierarchy and converts canvas pixels to
 * screen pixels.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>

namespace engine {

Rect PlaceInParent(const Rect& parent, const UIAnchors& a) {
  float x0 = parent.x + a.anchorMin.x * parent.w, x1 = parent.x + a.anchorMax.x * parent.w;
  float y0 = parent.y + a.anchorMin.y * parent.h, y1 = parent.y + a.anchorMax.y * parent.h;
  // With anchors 0 to 1 in a 640 wide parent, size.x -20 and pivot 0.5, w is 620, px is 320 and
  // the left edge lands at 10.
  float w = (x1 - x0) + a.size.x, h = (y1 - y0) + a.size.y;
  // The pivot sits at the same fraction of the anchor span, moved by `position`.
  float px = Lerp(x0, x1, a.pivot.x) + a.position.x, py = Lerp(y0, y1, a.pivot.y) + a.position.y;
  return {px - a.pivot.x * w, py - a.pivot.y * h, w, h};
}

Rect UIMapping::Apply(const Rect& r) const {
  // A negative scale swaps the corners, hence the min and abs.
  Vec2 a = Apply(Vec2{r.x, r.y}), b = Apply(Vec2{r.Right(), r.Bottom()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

UIMapping UIMapping::ScaledAbout(Vec2 pivot, Vec2 s) const {
  // local -> parent: p + s * (x - p); then this mapping.
  Vec2 shift{pivot.x * (1 - s.x), pivot.y * (1 - s.y)};
  // The shift holds the pivot still: for pivot 10 and scale 2 it is -10, and -10 + 2 * 10 = 10.
  return {Apply(shift), Vec2{scale.x * s.x, scale.y * s.y}};
}

CanvasFit CanvasFit::ForScreen(Vec2 screen) {
  CanvasFit fit;
  // An empty screen keeps the defaults, which avoids dividing by a zero scale.
  if (screen.x <= 0 || screen.y <= 0) return fit;
  fit.scale = std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
  fit.canvasSize = {screen.x / fit.scale, screen.y / fit.scale};
  fit.screenHeight = screen.y;
  return fit;
}

Rect CanvasFit::ToScreen(const Rect& r) const {
  return {r.x * scale, screenHeight - (r.y + r.h) * scale, r.w * scale, r.h * scale};
}

}  // namespace engine
