#pragma once

#include <nlohmann/json_fwd.hpp>

#include "image.h"
#include "palette.h"

namespace art {

// Distant snowy mountains: cone-shaped peaks roughened by periodic noise, lit from the
// left, with snow caps; clear above the ridge line. Wraps at the image width.
class PeaksPainter {
 public:
  static Image Paint(const nlohmann::json& params, const Palette& palette);
};

}  // namespace art
