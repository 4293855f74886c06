#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/content/asset_cache.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera_view.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("repeatX", &SpriteRenderer::repeatX)
      .Field("offset", &SpriteRenderer::offset);
}

void SpriteRenderer::Draw(RenderContext& ctx, const CameraView& view) const {
  if (!sprite || !sprite->texture || color.a <= 0) return;
  const Transform& t = transform();
  Vec2 scale = t.lossyScale();
  if (scale.x == 0 || scale.y == 0) return;
  float angle = t.rotation();

  // Screen pixels per art pixel, and the frame's size on screen.
  float k = view.PixelsPerUnit() / sprite->pixelsPerUnit;
  float w = sprite->rect.w * k * std::fabs(scale.x), h = sprite->rect.h * k * std::fabs(scale.y);
  bool mirrorX = flipX != (scale.x < 0), mirrorY = flipY != (scale.y < 0);
  // The pivot mirrors with the picture.
  float px = (mirrorX ? 1 - sprite->pivot.x : sprite->pivot.x) * w;
  float py = (mirrorY ? sprite->pivot.y : 1 - sprite->pivot.y) * h;  // from the top

  // Drawn between the last two physics steps, so motion looks even at any frame rate.
  Vec2 anchor = view.WorldToPixel(t.RenderPosition(Runtime::HasCurrent() ? Time().renderBlend : 1).xy() + offset);
  Rect dst{std::round(anchor.x - px), std::round(anchor.y - py), w, h};
  Vec2 pivot{anchor.x - dst.x, anchor.y - dst.y};
  const Rect screen{0, 0, static_cast<float>(ctx.width()), static_cast<float>(ctx.height())};

  if (repeatX && angle == 0 && w >= 1) {
    // Copies side by side over the whole width of the view.
    int first = static_cast<int>(std::ceil((screen.x - dst.Right()) / w));
    int last = static_cast<int>(std::floor((screen.Right() - dst.x) / w));
    for (int n = first; n <= last; ++n) {
      Rect copy{dst.x + std::round(n * w), dst.y, w, h};
      if (copy.Overlaps(screen)) ctx.DrawTexture(*sprite->texture, sprite->rect, copy, color, 0, pivot, mirrorX, mirrorY);
    }
    return;
  }

  if (angle == 0) {
    if (!dst.Overlaps(screen)) return;
  } else {
    // Turned: test the circle the frame sweeps about its pivot.
    float reach = std::sqrt(w * w + h * h);
    if (!Rect{anchor.x - reach, anchor.y - reach, 2 * reach, 2 * reach}.Overlaps(screen)) return;
  }
  // The world turns counter-clockwise with y up; the screen turns clockwise with y down.
  ctx.DrawTexture(*sprite->texture, sprite->rect, dst, color, -angle, pivot, mirrorX, mirrorY);
}

}  // namespace engine
