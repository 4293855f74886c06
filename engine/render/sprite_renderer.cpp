#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/asset_cache.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera_view.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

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

std::optional<SpriteRenderer::Placement> SpriteRenderer::Place(const CameraView& view) const {
  if (!sprite || !sprite->texture || color.a <= 0) return std::nullopt;
  const Transform& t = transform();
  Vec2 scale = t.lossyScale();
  if (scale.x == 0 || scale.y == 0) return std::nullopt;
  Placement p;
  p.angle = t.rotation();

  // Screen pixels per art pixel, and the frame's size on screen.
  float k = view.PixelsPerUnit() / sprite->pixelsPerUnit;
  float w = sprite->rect.w * k * std::fabs(scale.x), h = sprite->rect.h * k * std::fabs(scale.y);
  p.mirrorX = flipX != (scale.x < 0);
  p.mirrorY = flipY != (scale.y < 0);
  // The pivot mirrors with the picture.
  float px = (p.mirrorX ? 1 - sprite->pivot.x : sprite->pivot.x) * w;
  float py = (p.mirrorY ? sprite->pivot.y : 1 - sprite->pivot.y) * h;  // from the top

  // Drawn between the last two physics steps, so motion looks even at any frame rate.
  p.anchor = view.WorldToPixel(t.RenderPosition(Runtime::HasCurrent() ? Time().renderBlend : 1).xy() + offset);
  p.dst = Rect{std::round(p.anchor.x - px), std::round(p.anchor.y - py), w, h};
  p.pivot = Vec2{p.anchor.x - p.dst.x, p.anchor.y - p.dst.y};
  return p;
}

std::optional<RowSpan> SpriteRenderer::OpaqueRows(const RenderContext& ctx, const CameraView& view) const {
  // Only a repeated band spans the view's whole width; only art at a whole zoom has whole rows on screen.
  std::optional<Placement> p = Place(view);
  if (!repeatX || !p || p->angle != 0 || p->dst.w < 1 || color.a < 1) return std::nullopt;
  const Rect& src = sprite->rect;
  const float zy = p->dst.h / src.h;
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-4f; };
  if (!whole(p->dst.w / src.w) || !whole(zy) || zy < 1 || !whole(p->dst.y)) return std::nullopt;
  // The tallest run of rows opaque from edge to edge.
  RowSpan best, run;
  for (const Texture::Band& b : sprite->texture->BandsOf(static_cast<int>(src.x), static_cast<int>(src.y),
                                                         static_cast<int>(src.w), static_cast<int>(src.h))) {
    const bool edgeToEdge = b.opaque && b.x0 == static_cast<int>(src.x) && b.x1 == static_cast<int>(src.Right());
    if (!edgeToEdge) {
      run = {};
      continue;
    }
    run = run.empty() || run.bottom != static_cast<float>(b.y0) ? RowSpan{static_cast<float>(b.y0), static_cast<float>(b.y1)}
                                                               : RowSpan{run.top, static_cast<float>(b.y1)};
    if (run.bottom - run.top > best.bottom - best.top) best = run;
  }
  if (best.empty()) return std::nullopt;
  // Texture rows to screen rows (a mirrored picture turns them over).
  const float top = p->mirrorY ? src.Bottom() - best.bottom : best.top - src.y;
  const float bottom = p->mirrorY ? src.Bottom() - best.top : best.bottom - src.y;
  RowSpan rows{std::max(0.0f, p->dst.y + top * zy), std::min(static_cast<float>(ctx.height()), p->dst.y + bottom * zy)};
  if (rows.empty()) return std::nullopt;
  return rows;
}

void SpriteRenderer::Draw(RenderContext& ctx, const CameraView& view) const {
  std::optional<Placement> placed = Place(view);
  if (!placed) return;
  const auto& [dst, pivot, anchor, angle, mirrorX, mirrorY] = *placed;
  const float w = dst.w, h = dst.h;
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
