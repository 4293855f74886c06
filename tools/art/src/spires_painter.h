#pragma once

#include <nlohmann/json_fwd.hpp>

#include "image.h"
#include "palette.h"

namespace art {

// The Winter's far country: needles of rock and ice (tall, narrow, concave-flanked spires cut into facets, rimed on
// their lit side, snow lying on their ledges) above a glacier whose flat back ends in a wall of blue ice, broken into
// seracs along its top and split by dark crevasses. Clear above the spires; wraps at the image width.
class SpiresPainter {
 public:
  static Image Paint(const nlohmann::json& params, const Palette& palette);
};

}  // namespace art
