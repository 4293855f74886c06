#pragma once

#include <string>

#include "sheet_packer.h"
#include "sprite_sheet.h"

namespace art {

// Packs a sheet and writes DIR/NAME.png with its frame list DIR/NAME.json.
class SheetWriter {
 public:
  static void Write(const SpriteSheet& sheet, const std::string& directory);
  // The frame list alone, as written next to the PNG.
  static std::string FrameListJson(const SpriteSheet& sheet, const PackedSheet& packed);
};

}  // namespace art
