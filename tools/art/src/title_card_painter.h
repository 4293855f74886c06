#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "image.h"
#include "palette.h"
#include "sprite_sheet.h"

namespace art {

// The splash screen's title card: a small landscape made by the background painters,
// the game's name set in the hand-drawn letters, and sprites (the hero first) placed
// on it. Every piece and position comes from the title parameters.
class TitleCardPainter {
 public:
  static Image Paint(const nlohmann::json& params, const Palette& palette,
                     const std::map<std::string, SpriteSheet>& sheets);
  // Sets a line of text in the letters library; each glyph frame is named after its
  // character ("apostrophe" for '), spaces are spaceWidth wide.
  static Image SetText(const std::string& text, const SpriteSheet& letters, int spacing, int spaceWidth);
};

}  // namespace art
