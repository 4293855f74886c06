#pragma once

#include <nlohmann/json_fwd.hpp>

#include "image.h"
#include "palette.h"

namespace art {

// Rolling green hills in rows (back to front) with round trees and pines standing on
// them; clear above. Hill shapes are sums of whole-period waves, so the layer wraps.
class HillsPainter {
 public:
  static Image Paint(const nlohmann::json& params, const Palette& palette);
};

}  // namespace art
