#pragma once
// A stage sketch as written (see tools/stage_sketch/README.md): the tileset and camera it names, the letters of its
// objects, the custom properties set on them and the map rows, each remembered with its line in the file, so every
// fault is reported where the designer can mend it.
//   Sketch s = ReadSketch("content/stages/sketches/mountain-4.sketch");   // throws SketchError "file:line: why"
//   for (const SketchObject& o : SketchObjects(s)) ...                     // every object letter the map draws
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace stage_sketch {

// The letters that draw tiles. A letter is a tile or an object, never both: an objects line naming one of these,
// or a map letter that is neither, is an error.
struct TileLetter {
  char letter;
  const char* what;
};
inline constexpr TileLetter kTileLetters[] = {
    {'#', "ground"},        {'=', "a floating ledge"}, {'B', "stone bricks"}, {'X', "wood planks"},
    {'b', "a bridge"},      {'~', "water"},            {'^', "lava"},         {'f', "a red flower"},
    {'v', "a purple flower"}, {'g', "a grass tuft"},   {'r', "a rock"},       {'/', "a 1:1 slope up"},
    {'\\', "a 1:1 slope down"}, {'<', "a 1:2 slope up"}, {'>', "a 1:2 slope down"}, {'-', "a jump-through ledge"},
    {' ', "air"},           {'.', "air"},           {'%', "a hidden room: air behind ground drawn in front of the hero"},
};
// What the tile letter draws, or nullptr when it draws no tile.
const char* TileLetterWhat(char c);

class SketchError : public std::runtime_error {
 public:
  SketchError(const std::string& file, int line, const std::string& what);
  int line() const { return line_; }

 private:
  int line_;
};

struct SketchObjectType {
  std::string name;  // the template (prefabs/NAME.json)
  char underlay = 0;  // the tile the object stands in (a coin under water: '~'), 0 for air
  int line = 0;
};

// A `paint` line: tiles named from a tileset laid over a rectangle of cells, for what the letters cannot draw (a
// window or a banner on the back wall, a keg on the floor, a cracked brick in the ground).
struct Paint {
  std::string layer;  // "back" (the world's back tileset), "decor" or "ground" (the world's tileset)
  std::string tile;   // the tile's name in that tileset
  int x = 0, y = 0, w = 1, h = 1;  // the top-left cell and the rectangle's size
  int line = 0;
};

struct Sketch {
  std::string file;
  std::string tileset = "tilesets/mountain.tsj";
  std::string camera = "StageCamera";  // the world's camera template, with that world's backgrounds
  std::string name;                     // the stage's name on its title card
  std::vector<std::string> rows;
  std::vector<int> rowLines;                      // the file line of each row
  std::map<char, SketchObjectType> objects;       // letter -> template
  struct Property {
    nlohmann::json value;
    int line = 0;
  };
  std::map<std::pair<int, int>, std::map<std::string, Property>> properties;  // (column, row) -> key -> value
  std::vector<Paint> paints;

  int Width() const;
  int Height() const { return static_cast<int>(rows.size()); }
  // The character drawn at (column, row), ' ' past the end of a short row.
  char At(int x, int y) const;
};

// One object letter of the map, at its cell.
struct SketchObject {
  char letter;
  std::string type;
  int x, y;  // column and row, from the top
  int line;  // the file line of its row
};

Sketch ParseSketch(const std::string& file, const std::string& text);
Sketch ReadSketch(const std::string& file);
std::vector<SketchObject> SketchObjects(const Sketch& sketch);

}  // namespace stage_sketch
