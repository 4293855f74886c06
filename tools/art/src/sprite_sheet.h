#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame.h"

namespace art {

// The frames of one sheet before packing. A sheet that is not written is a library:
// its frames only feed other art (title letters, tile decorations).
struct SpriteSheet {
  std::string name;
  bool written = true;
  int pixelsPerUnit = 16;
  // Above 0 for UI sheets: each art pixel covers uiScale x uiScale canvas pixels.
  int uiScale = 0;
  // Widest row of the packed PNG.
  int maxWidth = 256;
  std::vector<Frame> frames;

  const Frame* Find(std::string_view frameName) const;
  // Throws ArtError naming the sheet when the frame is missing.
  const Frame& Get(std::string_view frameName) const;
};

}  // namespace art
