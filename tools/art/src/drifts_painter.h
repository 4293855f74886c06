#pragma once

#include <nlohmann/json_fwd.hpp>

#include "image.h"
#include "palette.h"

namespace art {

// Wind-carved snow near by: rows (back to front) of drifts that rise slowly against the wind and break off in a
// steep lee face under an overhanging cornice, with snow-laden firs and half-buried frozen boulders on them. Clear
// above; the crests lie at whole fractions of the width, so the layer wraps.
class DriftsPainter {
 public:
  static Image Paint(const nlohmann::json& params, const Palette& palette);
};

}  // namespace art
