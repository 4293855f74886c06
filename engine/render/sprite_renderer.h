#pragma once
// Draws a sprite at its object's position, turned by the object's rotation and sized by its scale (a negative
// scale mirrors, like flipX/flipY). The sprite's pivot sits on the object's position.
// Content: {"type": "SpriteRenderer", "sprite": "sprites/hero.json#idle_0", "color": [1, 1, 1, 1],
//           "flipX": false, "flipY": false, "sortingOrder": 0, "repeatX": false, "offset": [0, 0]}
// `offset` draws the sprite that far (world units) from the object's position, unturned and unmirrored: a
// character on a slope is drawn with its feet on the ground while its body rests higher, on one corner.
// `repeatX` repeats the sprite side by side across the whole view (wide wrapping backgrounds).
// Hidden = component disabled: renderer.SetVisible(false).
#include "engine/core/math.h"
#include "engine/render/drawable.h"

namespace engine {

template <typename T>
class TypeBuilder;
struct Sprite;

class SpriteRenderer : public Drawable {
 public:
  static void Describe(TypeBuilder<SpriteRenderer>& t);

  const Sprite* sprite = nullptr;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  bool repeatX = false;
  Vec2 offset;

  void Draw(RenderContext& ctx, const CameraView& view) const override;
  std::optional<RowSpan> OpaqueRows(const RenderContext& ctx, const CameraView& view) const override;

 private:
  // Where this frame's drawing lands on screen; nothing when there is nothing to draw.
  struct Placement {
    Rect dst;      // the frame's rectangle, on whole pixels
    Vec2 pivot;    // relative to dst's top-left
    Vec2 anchor;   // the object's position on screen
    float angle = 0;
    bool mirrorX = false, mirrorY = false;
  };
  std::optional<Placement> Place(const CameraView& view) const;
};

}  // namespace engine
