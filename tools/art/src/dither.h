#pragma once

namespace art {

// Ordered (Bayer 4x4) dithering: blends between two palette colours without adding new
// ones. The pattern repeats every 4 pixels, so a dithered image whose width is a
// multiple of 4 still wraps seamlessly.
class Dither {
 public:
  // True when the pixel at (x, y) should take the second colour for a mix t in [0, 1].
  static bool PickSecond(int x, int y, double t) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const int threshold = kBayer[((y % 4) + 4) % 4][((x % 4) + 4) % 4];
    return t * 16.0 > threshold + 0.5;
  }
};

}  // namespace art
