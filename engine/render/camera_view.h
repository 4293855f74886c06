#pragma once
// What a camera sees and how world units map to the logical screen. y is up in the world and down on the screen.
// The default view (no camera in the scene) looks at (0, 0) with a half-height of 5.625 units: 20 x 11.25 units
// at 32 screen pixels per unit.
#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace engine {

struct CameraView {
  static constexpr float kDefaultOrthographicSize = 5.625f;

  Vec2 center;
  float orthographicSize = kDefaultOrthographicSize;  // half the view height in world units

  float PixelsPerUnit() const;
  float HalfWidth() const;  // in world units
  // Exact mapping, both ways (screen in logical pixels, origin top-left).
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  // The world's lower-left corner and size in view.
  Vec2 WorldMin() const;
  Vec2 WorldMax() const;
  // For drawing: the screen point of a world point rounded to whole logical pixels, taking the camera's rounded
  // position off so that still things never shimmer against each other while the camera moves.
  Vec2 WorldToPixel(Vec2 world) const;
};

}  // namespace engine
