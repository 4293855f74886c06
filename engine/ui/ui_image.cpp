/*
 * Gives a UI image its size and its look: a plain rectangle without a sprite, a nine-slice for a
 * frame with borders, otherwise one stretched or fitted sprite.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/content/asset_cache.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"

namespace engine {

void UIImage::Describe(TypeBuilder<UIImage>& t) {
  t.Field("sprite", &UIImage::sprite)
      .Field("color", &UIImage::color)
      .Field("nativeSize", &UIImage::nativeSize)
      .Field("preserveAspect", &UIImage::preserveAspect)
      .Field("raycastTarget", &UIImage::raycastTarget);
}

Vec2 UIImage::NativeSize() const {
  // A zero size makes `LayOutTree` keep the size from the anchors.
  if (!nativeSize || !sprite) return {};
  return {sprite->rect.w * sprite->uiScale, sprite->rect.h * sprite->uiScale};
}

void UIImage::DrawUI(RenderContext& ctx, const UIDrawArgs& args) const {
  Color c = Multiply(color, args.tint);
  if (c.a <= 0) return;
  if (!sprite) return ctx.FillRect(args.screen, c);
  if (sprite->hasSlice) return ctx.DrawNineSlice(*sprite, args.screen, c, sprite->uiScale * args.scale);
  Rect at = args.screen;
  if (preserveAspect && sprite->rect.w > 0 && sprite->rect.h > 0) {
    // The smaller ratio fits both sides: a 32x16 frame in a 100x100 element gives k = min(3.125,
    // 6.25), so 100x50 with 25 left above and below.
    float k = std::min(at.w / sprite->rect.w, at.h / sprite->rect.h);
    float w = sprite->rect.w * k, h = sprite->rect.h * k;
    at = {at.x + (at.w - w) / 2, at.y + (at.h - h) / 2, w, h};
  }
  ctx.DrawSprite(*sprite, at, c);
}

}  // namespace engine
