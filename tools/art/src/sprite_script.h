#pragma once

#include <string>
#include <string_view>

#include "palette.h"
#include "sprite_sheet.h"

namespace art {

// Reads the hand-drawn art format (see tools/art/README.md): text grids with one
// character per pixel, reusable parts, frames composed of grids and parts, and frames
// derived from others by shifting, flipping, turning or recolouring.
class SpriteScript {
 public:
  // Throws ArtError with "file:line: what" on any fault.
  static SpriteSheet Parse(std::string_view text, const Palette& palette, const std::string& fileName);
  static SpriteSheet Load(const std::string& path, const Palette& palette);
};

}  // namespace art
