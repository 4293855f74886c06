#pragma once

#include <nlohmann/json_fwd.hpp>

#include "image.h"
#include "palette.h"

namespace art {

// A dungeon hall: a brick wall pierced by a row of round-topped arches (clear, so the layer behind shows through),
// with torches burning on the pillars between them and chains hanging from the vault. Bricks, arches and chains
// repeat evenly across the width, so the layer scrolls without a seam.
class ArcadePainter {
 public:
  static Image Paint(const nlohmann::json& params, const Palette& palette);
};

}  // namespace art
