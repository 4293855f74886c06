/*
 * Turns a sketch's text into a checked Sketch in one pass. ParseSketch remembers which block is
 * open and hands object, set and paint lines to their readers, which fill the same Sketch and
 * throw SketchError at the first fault. Blocks may come in either order, so whatever needs the
 * finished map and objects waits for Check, after the last line. SketchObjects then scans the map
 * for object letters.
 */
#include "sketch_format.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace stage_sketch {

// Also serves as the test for whether a letter is a tile. Air is in the table, so '.' counts as
// one and cannot be declared as an object.
const char* TileLetterWhat(char c) {
  for (const TileLetter& t : kTileLetters)
    if (t.letter == c) return t.what;
  return nullptr;
}

SketchError::SketchError(const std::string& file, int line, const std::string& what)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + what), line_(line) {}

int Sketch::Width() const {
  size_t w = 0;
  for (const auto& r : rows) w = std::max(w, r.size());
  return static_cast<int>(w);
}

// Rows keep their written length, so cells outside them read as air. A property set outside the
// map therefore finds no object in Check.
char Sketch::At(int x, int y) const {
  if (y < 0 || y >= Height() || x < 0) return ' ';
  const std::string& row = rows[static_cast<size_t>(y)];
  return x < static_cast<int>(row.size()) ? row[static_cast<size_t>(x)] : ' ';
}

namespace {

std::string Quoted(char c) { return std::string("'") + c + "'"; }

void ReadObjectLine(Sketch& s, std::istringstream& words, const std::string& letter, int n) {
  std::string type;
  words >> type;
  if (letter.size() != 1 || type.empty()) throw SketchError(s.file, n, "an object line is: LETTER TemplateName [TILE]");
  const char c = letter[0];
  if (const char* tile = TileLetterWhat(c))
    throw SketchError(s.file, n, "the letter " + Quoted(c) + " draws " + tile + ": give " + type + " a letter of its own");
  if (auto seen = s.objects.find(c); seen != s.objects.end())
    throw SketchError(s.file, n, "the letter " + Quoted(c) + " already places " + seen->second.name + " (line " +
                                     std::to_string(seen->second.line) + ")");
  SketchObjectType o{type, 0, n};
  std::string tile;
  // "C Coin ~" stores '~' as the underlay, while "C Coin # note" leaves it 0, which means air.
  if (words >> tile && tile[0] != '#') {  // '#' starts a comment here
    if (tile.size() != 1 || tile[0] == '#' || tile[0] == ' ' || tile[0] == '.' || !TileLetterWhat(tile[0]))
      throw SketchError(s.file, n, "the tile under an object is one map character, such as ~ for water");
    o.underlay = tile[0];
  }
  s.objects[c] = o;
}

void ReadSetLine(Sketch& s, std::istringstream& words, int n) {
  // set X Y key value   (a property of the object at column X, row Y; value is JSON)
  int x, y;
  std::string key, value;
  // The rest of the line is the value, so JSON containing spaces stays whole: in set 3 4 target
  // {"object": [5, 4]} the key is target.
  if (!(words >> x >> y >> key) || !std::getline(words, value)) throw SketchError(s.file, n, "set X Y key value");
  try {
    s.properties[{x, y}][key] = {nlohmann::json::parse(value), n};
  } catch (const nlohmann::json::parse_error&) {
    throw SketchError(s.file, n, "the value must be JSON (strings in double quotes)");
  }
}

void ReadPaintLine(Sketch& s, std::istringstream& words, int n) {
  // paint LAYER TILE X Y [W H]
  Paint p;
  p.line = n;
  if (!(words >> p.layer >> p.tile >> p.x >> p.y)) throw SketchError(s.file, n, "paint LAYER TILE X Y [W H]");
  // The size is optional and stays 1 x 1 without it, but a W needs an H. "paint decor keg 4 7 2 1"
  // covers columns 4 and 5 of row 7.
  if (int w = 0, h = 0; words >> w) {
    if (!(words >> h) || w < 1 || h < 1) throw SketchError(s.file, n, "paint LAYER TILE X Y [W H]: W and H are at least 1");
    p.w = w, p.h = h;
  }
  if (p.layer != "back" && p.layer != "decor" && p.layer != "ground")
    throw SketchError(s.file, n, "paint draws on the layer back, decor or ground, not '" + p.layer + "'");
  s.paints.push_back(p);
}

// Every map character is a tile or a declared object, and every property sits on an object.
void Check(const Sketch& s) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < static_cast<int>(s.rows[static_cast<size_t>(y)].size()); ++x) {
      const char c = s.At(x, y);
      if (!TileLetterWhat(c) && !s.objects.count(c))
        throw SketchError(s.file, s.rowLines[static_cast<size_t>(y)],
                          "column " + std::to_string(x) + ": the letter " + Quoted(c) +
                              " is neither a tile nor an object of the objects block");
    }
  // An entry is made together with its first key, so begin() is valid here.
  for (const auto& [cell, props] : s.properties)
    if (!s.objects.count(s.At(cell.first, cell.second)))
      throw SketchError(s.file, props.begin()->second.line,
                        "no object at column " + std::to_string(cell.first) + ", row " + std::to_string(cell.second));
  // The far edges are exclusive: on a map 20 wide, x 18 with w 2 fits and w 3 does not. PaintTiles
  // indexes the layer data by these cells without checking again.
  for (const Paint& p : s.paints)
    if (p.x < 0 || p.y < 0 || p.x + p.w > s.Width() || p.y + p.h > s.Height())
      throw SketchError(s.file, p.line, "paint reaches outside the map (" + std::to_string(s.Width()) + " x " +
                                            std::to_string(s.Height()) + " cells)");
}

}  // namespace

Sketch ParseSketch(const std::string& file, const std::string& text) {
  std::istringstream in(text);
  Sketch s;
  s.file = file;
  std::string line, block;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    // Must come before the skip below: inside the map a line starting with '#' is ground and an
    // empty line is a row of air. Only a line that is exactly "end" closes the block.
    if (block == "map") {
      if (line == "end") {
        block.clear();
      } else {
        // rows and rowLines grow together, since errors look up a row's file line by its index.
        s.rows.push_back(line);
        s.rowLines.push_back(n);
      }
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (block == "objects") {
      if (word == "end") block.clear();
      else ReadObjectLine(s, words, word, n);
    } else if (word == "tileset") {
      words >> s.tileset;
    } else if (word == "camera") {
      words >> s.camera;
    } else if (word == "name") {
      std::getline(words >> std::ws, s.name);
      if (s.name.empty()) throw SketchError(file, n, "a name line is: name The Stage's Name");
    } else if (word == "map" || word == "objects") {
      block = word;
    } else if (word == "set") {
      ReadSetLine(s, words, n);
    } else if (word == "paint") {
      ReadPaintLine(s, words, n);
    } else {
      throw SketchError(file, n, "unknown line '" + word + "'");
    }
  }
  if (s.rows.empty()) throw SketchError(file, n, "no map block");
  Check(s);
  return s;
}

Sketch ReadSketch(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw SketchError(file, 0, "cannot open");
  std::stringstream text;
  text << in.rdbuf();
  return ParseSketch(file, text.str());
}

// Objects come out row by row, left to right. Scanning to the full width is harmless for short
// rows, because the padding is air and air is no object letter.
std::vector<SketchObject> SketchObjects(const Sketch& sketch) {
  std::vector<SketchObject> found;
  for (int y = 0; y < sketch.Height(); ++y)
    for (int x = 0; x < sketch.Width(); ++x)
      if (auto it = sketch.objects.find(sketch.At(x, y)); it != sketch.objects.end())
        found.push_back({it->first, it->second.name, x, y, sketch.rowLines[static_cast<size_t>(y)]});
  return found;
}

}  // namespace stage_sketch
