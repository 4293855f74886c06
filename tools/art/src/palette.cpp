/*
 * Turns palette text into a map from one character to an opaque colour, and answers lookups from
 * that map. Load reads the text and hands it to Parse, which stops with an ArtError giving file
 * and line at the first bad entry. The Get overloads all end in the single-character lookup.
 */
#include "palette.h"

#include <sstream>

#include "art_error.h"
#include "text_file.h"

namespace art {

Palette Palette::Parse(std::string_view text, const std::string& fileName) {
  Palette palette;
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // The comment is cut before the words are split, so '#' itself can never be a colour code.
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string code;
    std::string hex;
    if (!(words >> code)) continue;
    const std::string where = fileName + ":" + std::to_string(lineNo) + ": ";
    // Words after the colour value are not read, which leaves room for a name. Checking the digits
    // here means stoul below cannot fail.
    if (!(words >> hex) || code.size() != 1 || hex.size() != 6 ||
        hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      throw ArtError(where + "expected 'CHAR RRGGBB'");
    }
    if (code[0] == '.') throw ArtError(where + "'.' is the clear pixel and cannot be a colour");
    if (palette.Has(code[0])) throw ArtError(where + "colour '" + code + "' is defined twice");
    const unsigned long value = std::stoul(hex, nullptr, 16);
    // Each cast keeps the low eight bits: FF8000 gives 255, 128 and 0.
    palette.colours_[code[0]] = {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value), 255};
  }
  return palette;
}

Palette Palette::Load(const std::string& path) { return Parse(TextFile::Read(path), path); }

Rgba Palette::Get(char code) const {
  const auto it = colours_.find(code);
  if (it == colours_.end()) throw ArtError(std::string("colour '") + code + "' is not in the palette");
  return it->second;
}

Rgba Palette::Get(char code, int alpha) const {
  return Get(code).WithAlpha(static_cast<std::uint8_t>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha)));
}

Rgba Palette::Get(const std::string& code) const {
  if (code.size() != 1) throw ArtError("colour '" + code + "' must be one palette character");
  return Get(code[0]);
}

}  // namespace art
