#pragma once
// An axis-aligned rectangle: x, y of its top-left corner, then width and height. Screen rectangles are in logical
// pixels (640x360, y down); texture rectangles are in texture pixels.
namespace engine {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float Right() const { return x + w; }
  constexpr float Bottom() const { return y + h; }
  constexpr bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  constexpr bool Overlaps(const Rect& o) const { return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom(); }
};

// Rows of the screen from `top` to `bottom` (excluded), in logical pixels; empty when bottom <= top.
struct RowSpan {
  float top = 0, bottom = 0;
  constexpr bool empty() const { return bottom <= top; }
  // Both as one span when they overlap or touch; otherwise the taller one.
  constexpr RowSpan JoinedWith(const RowSpan& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    if (o.top <= bottom && top <= o.bottom) return {top < o.top ? top : o.top, bottom > o.bottom ? bottom : o.bottom};
    return o.bottom - o.top > bottom - top ? o : *this;
  }
};

}  // namespace engine
