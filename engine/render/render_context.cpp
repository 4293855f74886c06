/*
 * Turns drawing calls in logical coordinates into SDL renderer calls. BeginFrame picks the target,
 * the draw methods add to it, the first visible text moves the frame from the picture to the
 * window, and EndFrame ages the text cache and drops leftover clips. A scaled frame without text
 * needs a ShowPicture call from outside, or its picture never reaches the window. Sprites,
 * nine-slices and whole textures all end in the long DrawTexture overload, which chooses between a
 * plain copy, a prescaled copy and a turned one. Clip state is shared by all of them and must be
 * applied again whenever the target changes.
 */
#include "engine/render/render_context.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/text_cache.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// Clamping first keeps the cast within a byte: 0.5 gives 127.5, which rounds to 128, and 1.7 gives
// 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp(v, 0, 1) * 255)); }

// `copy`: an opaque picture drawn opaque and unturned needs no blending, which both renderers do much faster.
void Tint(SDL_Texture* texture, Color c, bool copy = false) {
  // These settings stay on the SDL texture, which many draws share, so they are set before every
  // copy.
  SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(texture, Channel(c.a));
  SDL_SetTextureBlendMode(texture, copy && c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Rectangles that do not meet give zero width or height, never negative, which ApplyClip reads as
// nothing visible.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

RenderContext::RenderContext(SDL_Renderer* renderer)
    : renderer_(renderer), text_(std::make_unique<TextCache>(renderer)) {
  SDL_RendererInfo info;
  // If the query fails, the renderer counts as not software and DrawTexture takes its general
  // path.
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

RenderContext::~RenderContext() {
  // The renderer is borrowed and must still exist here, since the picture belongs to it.
  if (picture_) SDL_DestroyTexture(picture_);
}

void RenderContext::BeginFrame(bool scaled) {
  // The window must be the target before the clear; otherwise a frame that ended in the picture
  // would have the picture cleared and the letterbox bars left uncleared.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  inPicture_ = false;
  if (!scaled || pictureFailed_) return;
  if (!picture_) {
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    // A renderer without target textures draws every frame straight on the window, as a headless one does.
    if (!picture_) {
      // Remembered for good, so creation is not tried again each frame. A failed target switch
      // further down only sends the current frame to the window.
      pictureFailed_ = true;
      return;
    }
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    // The picture replaces what is on the window, so its own alpha must not take part.
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(renderer_, picture_) != 0) return;
  inPicture_ = true;
  // SDL keeps clipping per render target, so the switch needs the current clip set again.
  ApplyClip();
}

void RenderContext::ShowPicture() {
  if (!inPicture_) return;
  // Cleared first, so later texts in the same frame return early and do not copy the picture over
  // what is already on the window.
  inPicture_ = false;
  // Back on the window: its logical size letterboxes the copy; nearest scaling keeps the pixels square.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_FRect whole{0, 0, kWidth, kHeight};
  SDL_RenderCopyF(renderer_, picture_, nullptr, &whole);
  ApplyClip();
}

void RenderContext::DrawTexture(const Texture& texture, const Rect& source, const Rect& target, Color tint,
                                float angleDegrees, Vec2 pivot, bool flipX, bool flipY) {
  if (clippedAway_ || tint.a <= 0 || target.w == 0 || target.h == 0) return;
  SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.w),
               static_cast<int>(source.h)};
  SDL_FRect dst{target.x, target.y, target.w, target.h};
  // Turned or vertically flipped draws take the general path below, as the enlarged copies only
  // cover zoom and horizontal mirroring.
  if (software_ && angleDegrees == 0 && !flipY && source.w > 0 && source.h > 0) {
    // World art is drawn at a whole zoom (2x at the default camera): blit 1:1 from an enlarged, and if need be
    // mirrored, copy, which the software renderer does several times faster than scaling or flipping.
    float zx = target.w / source.w, zy = target.h / source.h;
    int zoom = static_cast<int>(std::lround(zx));
    // Both axes must match the same whole zoom within a small tolerance. Zoom 1 without a flip is
    // already a plain copy and gains nothing here.
    if (zoom >= 1 && zoom <= kMaxPrescale && std::fabs(zx - zoom) < 1e-4f && std::fabs(zy - zoom) < 1e-4f &&
        (zoom > 1 || flipX)) {
      if (SDL_Texture* copy = texture.Gpu(renderer_, zoom, flipX)) {
        // In a mirrored copy the source lies at the other side: a 16 wide frame at x 32 of a 128
        // wide texture starts at 128 - 32 - 16 = 80, and at zoom 2 is read from 160, 32 wide.
        int x = flipX ? texture.width() - src.x - src.w : src.x;
        SDL_Rect zoomed{x * zoom, src.y * zoom, src.w * zoom, src.h * zoom};
        Tint(copy, tint, texture.opaque());
        SDL_RenderCopyF(renderer_, copy, &zoomed, &dst);
        ++drawCalls_;
        return;
      }
    }
  }
  // Also reached when no enlarged copy could be had.
  SDL_Texture* gpu = texture.Gpu(renderer_);
  if (!gpu) return;
  // A turned picture needs blending even when opaque, as its target area has slanted edges.
  Tint(gpu, tint, texture.opaque() && angleDegrees == 0);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (angleDegrees == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, gpu, &src, &dst);
  } else {
    // SDL takes the centre relative to the target's corner, just as the pivot is given.
    SDL_FPoint center{pivot.x, pivot.y};
    SDL_RenderCopyExF(renderer_, gpu, &src, &dst, angleDegrees, &center, static_cast<SDL_RendererFlip>(flip));
  }
  ++drawCalls_;
}

void RenderContext::DrawTexture(const Texture* texture, const Rect& target, Color tint) {
  if (!texture) return FillRect(target, tint);
  DrawTexture(*texture, Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, target,
              tint);
}

void RenderContext::FillRect(const Rect& target, Color color) {
  if (clippedAway_ || color.a <= 0 || target.w <= 0 || target.h <= 0) return;
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  SDL_FRect dst{target.x, target.y, target.w, target.h};
  SDL_RenderFillRectF(renderer_, &dst);
  ++drawCalls_;
}

void RenderContext::DrawSprite(const Sprite& sprite, const Rect& target, Color tint, bool flipX, bool flipY) {
  if (!sprite.texture) return;
  DrawTexture(*sprite.texture, sprite.rect, target, tint, 0, {}, flipX, flipY);
}

// Cuts source and target at the same four positions per axis and draws up to nine pieces, each a
// draw call of its own.
void RenderContext::DrawNineSlice(const Sprite& sprite, const Rect& target, Color tint, float borderScale) {
  if (!sprite.texture) return;
  if (!sprite.hasSlice) return DrawSprite(sprite, target, tint);
  const Rect& s = sprite.rect;
  float sl = static_cast<float>(sprite.slice[0]), st = static_cast<float>(sprite.slice[1]);
  float sr = static_cast<float>(sprite.slice[2]), sb = static_cast<float>(sprite.slice[3]);
  // Borders shrink together when the target is smaller than the two borders.
  float fit = std::min({1.0f, target.w / std::max(1.0f, (sl + sr) * borderScale),
                        target.h / std::max(1.0f, (st + sb) * borderScale)});
  float k = borderScale * fit;
  float srcX[4] = {s.x, s.x + sl, s.Right() - sr, s.Right()};
  float srcY[4] = {s.y, s.y + st, s.Bottom() - sb, s.Bottom()};
  float dstX[4] = {target.x, target.x + sl * k, target.Right() - sr * k, target.Right()};
  float dstY[4] = {target.y, target.y + st * k, target.Bottom() - sb * k, target.Bottom()};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
      Rect dst{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
      // Skips pieces with no area, such as a missing border or a squeezed-out centre.
      if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) DrawTexture(*sprite.texture, src, dst, tint);
    }
}

Rect RenderContext::DrawText(const Font& font, std::string_view text, Vec2 at, const TextStyle& style) {
  if (clippedAway_ || text.empty()) return {at.x, at.y, 0, 0};
  // Has to come before any glyph is drawn, or the text would land in the small picture and be
  // enlarged with it.
  ShowPicture();
  float scale = outputScale_;
  // Glyphs are made at real pixels and measured back in logical ones: size 12 at scale 1.5 is
  // rasterised at 18, and a 90 pixel wide result covers 60 logical pixels.
  int raster = std::max(1, static_cast<int>(std::lround(style.size * scale)));
  int wrap = style.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.wrapWidth * scale))) : 0;
  const TextCache::Entry& fill = text_->Get(font, text, raster, 0, wrap, style.align);
  if (!fill.texture) return {at.x, at.y, 0, 0};
  float w = fill.width / scale, h = fill.height / scale;
  // The anchor is the left edge, centre or right edge of the text according to the alignment; the
  // next line does the same vertically.
  float x = at.x - (style.align == TextAlign::Center ? w / 2 : style.align == TextAlign::Right ? w : 0);
  float y = at.y - (style.valign == TextVAlign::Middle ? h / 2 : style.valign == TextVAlign::Bottom ? h : 0);
  x = std::round(x);
  y = std::round(y);
  Rect box{x, y, w, h};

  auto blit = [&](const TextCache::Entry& e, Rect dst, Color c) {
    if (!e.texture || c.a <= 0) return;
    Tint(e.texture, c);
    SDL_Rect src{0, 0, e.width, e.height};
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(renderer_, e.texture, &src, &d);
    ++drawCalls_;
  };
  // Drawn from back to front: shadow, then outline, then the text itself on top.
  if (style.shadow)
    blit(fill, Rect{x + style.shadowOffset.x, y + style.shadowOffset.y, w, h}, style.shadowColor);
  if (style.outline > 0) {
    int rasterOutline = std::max(1, static_cast<int>(std::lround(style.outline * scale)));
    const TextCache::Entry& rim = text_->Get(font, text, raster, rasterOutline, wrap, style.align);
    // Shifts the rim by the outline really rasterised, not the one asked for: an outline of 1 at
    // scale 2.5 becomes 3 pixels, so the offset is 1.2.
    float o = rasterOutline / scale;
    blit(rim, Rect{x - o, y - o, rim.width / scale, rim.height / scale}, style.outlineColor);
  }
  blit(fill, box, style.color);
  // The box covers the fill alone; shadow and outline may reach outside it.
  return box;
}

// Measures at the logical size, ignoring the output scale. Wrapped text is rendered to a surface
// just to read its size and nothing is kept, so calling this each frame repeats that cost.
Vec2 RenderContext::MeasureText(const Font& font, std::string_view text, const TextStyle& style) const {
  if (style.wrapWidth <= 0) return font.Measure(text, style.size);
  TTF_Font* face = font.Face(style.size);
  if (!face || text.empty()) return {};
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  std::string line(text);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(face, line.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::lround(style.wrapWidth)));
  if (!s) return {};
  Vec2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
  SDL_FreeSurface(s);
  return size;
}

void RenderContext::PushClip(const Rect& clip) {
  // Each entry is already cut by those outside it, so the top of the stack alone is the effective
  // clip.
  clips_.push_back(clips_.empty() ? clip : Intersect(clips_.back(), clip));
  ApplyClip();
}

void RenderContext::PopClip() {
  // A pop without a matching push is ignored.
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void RenderContext::ApplyClip() {
  // SDL takes an empty clip rectangle as "no clipping", so an empty one is kept here instead.
  clippedAway_ = !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
  if (clips_.empty() || clippedAway_) {
    // When the clip is empty SDL's clipping is switched off, and the draw methods return early on
    // clippedAway_ instead.
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)), static_cast<int>(std::ceil(c.w)),
             static_cast<int>(std::ceil(c.h))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void RenderContext::EndFrame() {
  text_->EndFrame();
  // A push left without its pop must not clip the next frame.
  if (!clips_.empty()) {
    clips_.clear();
    ApplyClip();
  }
}

size_t RenderContext::cachedTextCount() const { return text_->size(); }

}  // namespace engine
