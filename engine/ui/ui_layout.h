#pragma once
// The arithmetic of anchored UI layout, free of objects so it can be checked on its own.
//
// Canvas space: canvas pixels, x right, y UP, (0, 0) the canvas's bottom-left corner. An element's rectangle is
// placed inside its parent's: the anchors pick a point (or, when min and max differ, a stretch) of the parent as
// fractions 0..1, `position` moves the element's pivot from that anchor point, and `size` is the element's size
// (with stretched anchors: what is added to the stretch, so -20 leaves 10 px each side).
//
// The canvas keeps the whole 640x360 reference area visible and grows in the longer direction: a 19.5:9 screen
// gets a 780x360 canvas, a 4:3 one 640x480. Elements anchored to corners and edges stay there.
#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace engine {

struct UIAnchors {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position;           // of the pivot, from the anchor point
  Vec2 size{100, 100};
};

// The element's rectangle in its parent's space (both y up).
Rect PlaceInParent(const Rect& parent, const UIAnchors& a);

// Scaling of an element about its pivot, carried down to its children: canvas = offset + scale * local.
struct UIMapping {
  Vec2 offset;
  Vec2 scale{1, 1};
  Vec2 Apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
  Rect Apply(const Rect& r) const;  // a mirrored rectangle comes back with positive width and height
  // This mapping followed by a scale of `s` about `pivot` (a point in the local space).
  UIMapping ScaledAbout(Vec2 pivot, Vec2 s) const;
};

// How a screen of some size (logical pixels) shows the canvas.
struct CanvasFit {
  static constexpr float kReferenceWidth = 640;
  static constexpr float kReferenceHeight = 360;

  float scale = 1;       // screen pixels per canvas pixel
  Vec2 canvasSize{kReferenceWidth, kReferenceHeight};
  float screenHeight = kReferenceHeight;

  static CanvasFit ForScreen(Vec2 screenSize);
  // A canvas rectangle (y up) on the screen (y down).
  Rect ToScreen(const Rect& canvasRect) const;
};

}  // namespace engine
