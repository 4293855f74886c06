#pragma once

#include <map>
#include <string>

#include "sprite_sheet.h"
#include "tileset_builder.h"

namespace art {

// Makes all of the game's art from the data folder:
//   DATA/palette.txt             the one palette
//   DATA/sprites/*.txt           hand-drawn sheets (written) and libraries (used by others)
//   DATA/tilesets/*.json         tilesets, painted tile by tile
//   DATA/painted/*.json          backgrounds and the title card, painted from parameters
// and writes OUT/sprites/NAME.png+json and OUT/stages/tilesets/NAME.png+tsj.
class ArtBuild {
 public:
  struct Result {
    std::map<std::string, SpriteSheet> sheets;  // every sheet and library, by name
    std::map<std::string, Tileset> tilesets;
    int filesWritten = 0;
  };

  static Result Run(const std::string& dataDir, const std::string& outDir);
};

}  // namespace art
