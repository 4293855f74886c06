#pragma once

#include <vector>

#include "rgba.h"

namespace art {

// A plain RGBA pixel buffer with the handful of operations pixel art needs.
// Reads outside the image give a clear pixel; writes outside are dropped, so
// callers can draw shapes that hang over the edge without clipping by hand.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba colour);
  // Source-over blend of one pixel.
  void Blend(int x, int y, Rgba colour);
  // Draws src with its top-left corner at (x, y); clear pixels leave the target alone.
  void Draw(const Image& src, int x, int y);
  void FillRect(int x, int y, int w, int h, Rgba colour);

  Image FlippedX() const;
  Image FlippedY() const;
  // Quarter turns clockwise (1, 2 or 3); width and height swap for odd turns.
  Image Rotated(int quarterTurns) const;
  // Moves the content by (dx, dy) inside the same frame; what leaves is lost.
  Image Shifted(int dx, int dy) const;
  // Moves the content by (dx, dy), wrapping what leaves one side in at the other.
  Image Scrolled(int dx, int dy) const;
  // Every pixel becomes a factor x factor block.
  Image Scaled(int factor) const;
  Image Cropped(int x, int y, int w, int h) const;
  // Replaces every pixel equal to from with to.
  void Recolour(Rgba from, Rgba to);
  // Puts colour on every clear pixel that touches (4-neighbourhood) an opaque pixel
  // of another colour, giving the silhouette a one-pixel outline.
  void AddOutline(Rgba colour);
  // True when at least one pixel is not fully clear.
  bool HasContent() const;

  const std::vector<Rgba>& Pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace art
