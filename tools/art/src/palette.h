#pragma once

#include <map>
#include <string>
#include <string_view>

#include "rgba.h"

namespace art {

// The game's one palette: every colour in every sheet comes from here, named by a
// single character so text grids and generator parameters can refer to it.
// '.' is reserved for a clear pixel.
class Palette {
 public:
  // Reads lines "CHAR RRGGBB [name...]"; '#' starts a comment.
  static Palette Parse(std::string_view text, const std::string& fileName);
  static Palette Load(const std::string& path);

  bool Has(char code) const { return colours_.count(code) != 0; }
  // Throws ArtError naming the code when it is not in the palette.
  Rgba Get(char code) const;
  // Get() with the alpha replaced, for translucent uses of a palette colour.
  Rgba Get(char code, int alpha) const;
  // Lookup for parameters given as a one-character string.
  Rgba Get(const std::string& code) const;
  const std::map<char, Rgba>& Colours() const { return colours_; }

 private:
  std::map<char, Rgba> colours_;
};

}  // namespace art
