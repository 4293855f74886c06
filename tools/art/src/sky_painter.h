#pragma once

#include <nlohmann/json_fwd.hpp>

#include "image.h"
#include "palette.h"

namespace art {

// The far sky: a dithered gradient through palette colours with soft round clouds.
// Everything wraps at the image width, so the layer scrolls without a seam.
class SkyPainter {
 public:
  static Image Paint(const nlohmann::json& params, const Palette& palette);
};

}  // namespace art
