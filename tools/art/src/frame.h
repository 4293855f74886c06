#pragma once

#include <array>
#include <optional>
#include <string>

#include "image.h"

namespace art {

// One named picture of a sheet, as the game's sprite loader will see it.
struct Frame {
  std::string name;
  Image image;
  // Anchor as a fraction of the frame size, measured from the bottom-left.
  double pivotX = 0.5;
  double pivotY = 0.5;
  // Nine-slice borders (left, top, right, bottom) for stretchable panels.
  std::optional<std::array<int, 4>> slice;
};

}  // namespace art
