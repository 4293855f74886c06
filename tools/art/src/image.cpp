/*
 * Keeps pixels row by row in one vector and lets At and Set do the bounds checks for the rest of
 * the class. The geometry methods build a second image and leave this one as it was, while Set,
 * Blend, Draw, FillRect, Recolour and AddOutline change it in place. Draw goes through Blend, so
 * translucent pixels mix with what lies below; FillRect goes through Set and overwrites.
 */
#include "image.h"

#include <algorithm>

namespace art {

// A negative size becomes 0. pixels_ is sized from the clamped members, so width_ and height_ must
// stay declared before it.
Image::Image(int width, int height, Rgba fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Rgba Image::At(int x, int y) const {
  if (!Contains(x, y)) return {};
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Image::Set(int x, int y, Rgba colour) {
  if (!Contains(x, y)) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

void Image::Blend(int x, int y, Rgba colour) {
  if (!Contains(x, y) || colour.a == 0) return;
  if (colour.a == 255) {
    Set(x, y, colour);
    return;
  }
  const Rgba dst = At(x, y);
  const int srcA = colour.a;
  // The target keeps only the share the source lets through. Alpha 128 over an opaque pixel gives
  // dstA 127 and outA 255, so channel 200 over 100 becomes 150. outA is at least 1, because a
  // clear source has already returned.
  const int dstA = dst.a * (255 - srcA) / 255;
  const int outA = srcA + dstA;
  auto mix = [&](int s, int d) { return static_cast<std::uint8_t>((s * srcA + d * dstA + outA / 2) / outA); };
  Set(x, y, {mix(colour.r, dst.r), mix(colour.g, dst.g), mix(colour.b, dst.b), static_cast<std::uint8_t>(outA)});
}

void Image::Draw(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height_; ++sy) {
    for (int sx = 0; sx < src.width_; ++sx) Blend(x + sx, y + sy, src.At(sx, sy));
  }
}

void Image::FillRect(int x, int y, int w, int h, Rgba colour) {
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) Set(xx, yy, colour);
  }
}

Image Image::FlippedX() const {
  Image out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.Set(width_ - 1 - x, y, At(x, y));
  }
  return out;
}

Image Image::FlippedY() const {
  Image out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.Set(x, height_ - 1 - y, At(x, y));
  }
  return out;
}

Image Image::Rotated(int quarterTurns) const {
  // The double modulo brings negative turns into 0 to 3: -1 becomes 3.
  const int turns = ((quarterTurns % 4) + 4) % 4;
  Image out = *this;
  for (int t = 0; t < turns; ++t) {
    Image next(out.height_, out.width_);
    // Clockwise: the left column becomes the top row.
    for (int y = 0; y < out.height_; ++y) {
      for (int x = 0; x < out.width_; ++x) next.Set(out.height_ - 1 - y, x, out.At(x, y));
    }
    out = std::move(next);
  }
  return out;
}

Image Image::Shifted(int dx, int dy) const {
  Image out(width_, height_);
  out.Draw(*this, dx, dy);
  return out;
}

Image Image::Scrolled(int dx, int dy) const {
  Image out(width_, height_);
  if (Empty()) return out;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Adding the size after the first modulo handles negative offsets: with width 8 and dx -1,
      // column 0 lands in column 7.
      out.Set((((x + dx) % width_) + width_) % width_, (((y + dy) % height_) + height_) % height_, At(x, y));
    }
  }
  return out;
}

Image Image::Scaled(int factor) const {
  if (factor <= 1) return *this;
  Image out(width_ * factor, height_ * factor);
  for (int y = 0; y < out.height_; ++y) {
    for (int x = 0; x < out.width_; ++x) out.Set(x, y, At(x / factor, y / factor));
  }
  return out;
}

Image Image::Cropped(int x, int y, int w, int h) const {
  Image out(w, h);
  for (int yy = 0; yy < h; ++yy) {
    for (int xx = 0; xx < w; ++xx) out.Set(xx, yy, At(x + xx, y + yy));
  }
  return out;
}

void Image::Recolour(Rgba from, Rgba to) {
  std::replace(pixels_.begin(), pixels_.end(), from, to);
}

void Image::AddOutline(Rgba colour) {
  const Image source = *this;
  auto feeds = [&](int x, int y) {
    const Rgba p = source.At(x, y);
    // Translucent pixels and pixels already in the outline colour do not count, so a second call
    // with the same colour does not thicken the outline.
    return p.a == 255 && !(p == colour);
  };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!source.At(x, y).IsClear()) continue;
      if (feeds(x - 1, y) || feeds(x + 1, y) || feeds(x, y - 1) || feeds(x, y + 1)) Set(x, y, colour);
    }
  }
}

bool Image::HasContent() const {
  return std::any_of(pixels_.begin(), pixels_.end(), [](Rgba p) { return p.a != 0; });
}

}  // namespace art
