#pragma once

#include <cstdint>

namespace art {

// One pixel, straight (not premultiplied) alpha, as PNG stores it.
struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  bool operator==(const Rgba&) const = default;
  bool IsClear() const { return a == 0; }
  Rgba WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
};

}  // namespace art
