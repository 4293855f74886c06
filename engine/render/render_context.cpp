#include "engine/render/render_context.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// Clamping first keeps the cast within a byte: 0.5 gives 127.5, which rounds to 128, and 1.7 gives
// 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp(v, 0, 1) * 255)); }

// `copy`: opaque pixels drawn opaque and unturned need no blending, which both renderers do much faster.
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

void RenderContext::Count(float x, float y, float w, float h, bool blended, bool clipped) {
  Rect seen = Intersect({x, y, w, h}, {0, 0, kWidth, kHeight});
  if (clipped && !clips_.empty()) seen = Intersect(seen, clips_.back());
  const double real = inPicture_ ? 1.0 : static_cast<double>(outputScale_) * outputScale_;
  const double pixels = static_cast<double>(seen.w) * seen.h * real;
  ++counts_.calls;
  counts_.pixels += pixels;
  if (blended) counts_.blendedPixels += pixels;
}

void RenderContext::Clear(Color color) {
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), 255);
  SDL_RenderClear(renderer_);
  Count(0, 0, kWidth, kHeight, false, false);
}

void RenderContext::BeginFrame(bool scaled, Color background) {
  SDL_SetRenderTarget(renderer_, nullptr);
  inPicture_ = false;
  // Black bars where the window's shape is not the game's; without them the picture (or the background) covers
  // every pixel of the window, and clearing it first would only be drawn over.
  int w = 0, h = 0;
  const bool bars = SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 ||
                    static_cast<long>(w) * kHeight != static_cast<long>(h) * kWidth;
  if (bars) Clear(Color::Black());
  if (scaled && !pictureFailed_ && !picture_) {
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    // A renderer without target textures draws every frame straight on the window, as a headless one does.
    if (!picture_) {
      pictureFailed_ = true;
    } else {
      SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
      SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    }
  }
  if (scaled && picture_ && SDL_SetRenderTarget(renderer_, picture_) == 0) {
    inPicture_ = true;
    Clear(background);
  } else if (bars) {
    FillRect(Rect{0, 0, kWidth, kHeight}, {background.r, background.g, background.b, 1});
  } else {
    Clear(background);
  }
  ApplyClip();
}

void RenderContext::ShowPicture() {
  if (!inPicture_) return;
  inPicture_ = false;
  // Back on the window: its logical size letterboxes the copy; nearest scaling keeps the pixels square.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_FRect whole{0, 0, kWidth, kHeight};
  SDL_RenderCopyF(renderer_, picture_, nullptr, &whole);
  Count(0, 0, kWidth, kHeight, false, false);  // the window had no clip while the picture was drawn
  // The text that waited, in the order it was drawn, each within the clip it was drawn in.
  std::vector<Rect> clips;
  clips.swap(clips_);
  for (const WaitingText& t : waiting_) {
    if (t.clipped) clips_.assign(1, t.clip);
    else clips_.clear();
    ApplyClip();
    Blit(t.texture, t.width, t.height, t.dst, t.color);
  }
  waiting_.clear();
  clips_.swap(clips);
  ApplyClip();
}

void RenderContext::Blit(SDL_Texture* texture, int width, int height, const Rect& dst, Color c) {
  Tint(texture, c);
  SDL_Rect src{0, 0, width, height};
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  SDL_RenderCopyF(renderer_, texture, &src, &d);
  Count(d.x, d.y, d.w, d.h, true);
}

bool RenderContext::MayDrawUnderWaitingText(const Rect& target, const Color* fill) {
  if (!inPicture_ || waiting_.empty()) return true;
  const Rect seen = clips_.empty() ? target : Intersect(target, clips_.back());
  if (seen.w <= 0 || seen.h <= 0) return true;
  bool coversAll = fill != nullptr;
  bool overlaps = false;
  for (const WaitingText& t : waiting_) {
    const Rect both = Intersect(seen, t.seen);
    if (both.w <= 0 || both.h <= 0) continue;
    overlaps = true;
    if (both.w < t.seen.w || both.h < t.seen.h) coversAll = false;
  }
  if (!overlaps) return true;
  if (!coversAll) {
    // Drawn over part of a text that waits: the text goes on the window now, and the rest of the frame after it.
    ShowPicture();
    return false;
  }
  // A plain colour over the whole of a text: the same as the text drawn in the colour's mix with the text's own,
  // so the fill goes into the picture and the text waits on.
  const float a = fill->a;
  for (WaitingText& t : waiting_) {
    const Rect both = Intersect(seen, t.seen);
    if (both.w <= 0 || both.h <= 0) continue;
    t.color = {t.color.r * (1 - a) + fill->r * a, t.color.g * (1 - a) + fill->g * a, t.color.b * (1 - a) + fill->b * a,
               t.color.a};
  }
  return true;
}

void RenderContext::DrawTexture(const Texture& texture, const Rect& source, const Rect& target, Color tint,
                                float angleDegrees, Vec2 pivot, bool flipX, bool flipY) {
  if (clippedAway_ || tint.a <= 0 || target.w == 0 || target.h == 0) return;
  SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.w),
               static_cast<int>(source.h)};
  SDL_FRect dst{target.x, target.y, target.w, target.h};
  const float zx = src.w > 0 ? dst.w / src.w : 0, zy = src.h > 0 ? dst.h / src.h : 0;
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-4f; };
  if (angleDegrees != 0 || zx < 1 || zy < 1 || !whole(zx) || !whole(zy) || !whole(dst.x) || !whole(dst.y)) {
    DrawPart(texture, src, dst, tint, angleDegrees, pivot, flipX, flipY, texture.opaque() && angleDegrees == 0);
    return;
  }
  // Each source pixel is a whole block of screen pixels: only the rows that show anything are drawn, and rows
  // that are fully opaque are copied without blending.
  auto part = [&](const Texture::Band& b, int y0, int y1) {
    const int bx = b.x0 - src.x, by = y0 - src.y, bw = b.x1 - b.x0, bh = y1 - y0;
    const float ox = (flipX ? src.w - bx - bw : bx) * zx, oy = (flipY ? src.h - by - bh : by) * zy;
    DrawPart(texture, SDL_Rect{b.x0, y0, bw, bh}, SDL_FRect{dst.x + ox, dst.y + oy, bw * zx, bh * zy}, tint, 0, {},
             flipX, flipY, b.opaque);
  };
  for (const Texture::Band& b : texture.BandsOf(src.x, src.y, src.w, src.h)) {
    if (hidden_.empty() || flipY) {
      part(b, b.y0, b.y1);
      continue;
    }
    // Rows a later draw covers are left out: what shows above them and what shows below them, in whole rows.
    const float top = dst.y + (b.y0 - src.y) * zy;
    const int above = std::clamp(static_cast<int>(std::ceil((hidden_.top - top) / zy)), 0, b.y1 - b.y0);
    const int below = std::clamp(static_cast<int>(std::floor((hidden_.bottom - top) / zy)), 0, b.y1 - b.y0);
    if (below <= above) {
      part(b, b.y0, b.y1);
      continue;
    }
    if (above > 0) part(b, b.y0, b.y0 + above);
    if (below < b.y1 - b.y0) part(b, b.y0 + below, b.y1);
  }
}

void RenderContext::DrawPart(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, Color tint,
                             float angleDegrees, Vec2 pivot, bool flipX, bool flipY, bool opaque) {
  const bool copy = opaque && tint.a >= 1;
  if (angleDegrees == 0) {
    MayDrawUnderWaitingText(Rect{dst.x, dst.y, dst.w, dst.h}, nullptr);
  } else {
    // Turned: the square the frame sweeps about its pivot.
    const float reach = std::sqrt(dst.w * dst.w + dst.h * dst.h);
    MayDrawUnderWaitingText(Rect{dst.x + pivot.x - reach, dst.y + pivot.y - reach, 2 * reach, 2 * reach}, nullptr);
  }
  if (software_ && angleDegrees == 0 && !flipY && src.w > 0 && src.h > 0) {
    // World art is drawn at a whole zoom (2x at the default camera): blit 1:1 from an enlarged, and if need be
    // mirrored, copy, which the software renderer does several times faster than scaling or flipping.
    float zx = dst.w / src.w, zy = dst.h / src.h;
    int zoom = static_cast<int>(std::lround(zx));
    if (zoom >= 1 && zoom <= kMaxPrescale && std::fabs(zx - zoom) < 1e-4f && std::fabs(zy - zoom) < 1e-4f &&
        (zoom > 1 || flipX)) {
      if (SDL_Texture* enlarged = texture.Gpu(renderer_, zoom, flipX)) {
        int x = flipX ? texture.width() - src.x - src.w : src.x;
        SDL_Rect zoomed{x * zoom, src.y * zoom, src.w * zoom, src.h * zoom};
        Tint(enlarged, tint, copy);
        SDL_RenderCopyF(renderer_, enlarged, &zoomed, &dst);
        Count(dst.x, dst.y, dst.w, dst.h, !copy);
        return;
      }
    }
  }
  SDL_Texture* gpu = texture.Gpu(renderer_);
  if (!gpu) return;
  Tint(gpu, tint, copy);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (angleDegrees == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, gpu, &src, &dst);
  } else {
    SDL_FPoint center{pivot.x, pivot.y};
    SDL_RenderCopyExF(renderer_, gpu, &src, &dst, angleDegrees, &center, static_cast<SDL_RendererFlip>(flip));
  }
  Count(dst.x, dst.y, dst.w, dst.h, !copy);
}

void RenderContext::DrawTexture(const Texture* texture, const Rect& target, Color tint) {
  if (!texture) return FillRect(target, tint);
  DrawTexture(*texture, Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, target,
              tint);
}

void RenderContext::FillRect(const Rect& target, Color color) {
  if (clippedAway_ || color.a <= 0 || target.w <= 0 || target.h <= 0) return;
  MayDrawUnderWaitingText(target, &color);
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  SDL_FRect dst{target.x, target.y, target.w, target.h};
  SDL_RenderFillRectF(renderer_, &dst);
  Count(dst.x, dst.y, dst.w, dst.h, color.a < 1);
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
  float scale = outputScale_;
  int raster = std::max(1, static_cast<int>(std::lround(style.size * scale)));
  int wrap = style.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.wrapWidth * scale))) : 0;
  const TextCache::Entry& fill = text_->Get(font, text, raster, 0, wrap, style.align);
  if (!fill.texture) return {at.x, at.y, 0, 0};
  float w = fill.width / scale, h = fill.height / scale;
  const Vec2 corner = TextTopLeft(at, {w, h}, style);  // text_layout.h measures it the same way
  const float x = corner.x, y = corner.y;
  Rect box{x, y, w, h};

  auto blit = [&](const TextCache::Entry& e, Rect dst, Color c) {
    if (!e.texture || c.a <= 0) return;
    // Sharp text needs the window's resolution: while the picture is still being drawn it waits to go over it.
    if (inPicture_) {
      Rect seen = clips_.empty() ? dst : Intersect(dst, clips_.back());
      if (seen.w > 0 && seen.h > 0) waiting_.push_back({e.texture, e.width, e.height, dst, seen, c, clips_.empty() ? Rect{} : clips_.back(), !clips_.empty()});
      return;
    }
    Blit(e.texture, e.width, e.height, dst, c);
  };
  if (style.shadow)
    blit(fill, Rect{x + style.shadowOffset.x, y + style.shadowOffset.y, w, h}, style.shadowColor);
  if (style.outline > 0) {
    int rasterOutline = std::max(1, static_cast<int>(std::lround(style.outline * scale)));
    const TextCache::Entry& rim = text_->Get(font, text, raster, rasterOutline, wrap, style.align);
    float o = rasterOutline / scale;
    blit(rim, Rect{x - o, y - o, rim.width / scale, rim.height / scale}, style.outlineColor);
  }
  blit(fill, box, style.color);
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
