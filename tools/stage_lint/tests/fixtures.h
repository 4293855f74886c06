#pragma once
// Small stages for the rule tests, drawn as sketches: the map the sketch tool makes of a sketch, read as the lint
// reads maps, with the game's own table of object kinds.
//   Stage s = Fixture("  P Wendlefox\n  w Walker\n", "P  w\n####\n");
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "sketch_format.h"
#include "sketch_map.h"
#include "stage_lint.h"

namespace stage_lint_test {

using nlohmann::json;
using stage_lint::Stage;

inline std::string SourceDir() { return POKKO_LINT_SOURCE_DIR; }

inline std::string SketchText(const std::string& objects, const std::string& rows) {
  return "tileset tilesets/mountain.tsj\nobjects\n" + objects + "end\nmap\n" + rows + "end\n";
}

// `edit` may change the map the sketch tool made before the lint reads it.
inline Stage Fixture(const std::string& objects, const std::string& rows, const std::function<void(json&)>& edit = {},
                     const std::string& world = "Mountain", int number = 1) {
  Stage s;
  s.world = world;
  s.number = number;
  s.sketch = stage_sketch::ParseSketch("fixture.sketch", SketchText(objects, rows));
  json map = stage_sketch::BuildMap(*s.sketch);
  if (edit) edit(map);
  s.map = stage_lint::ParseStageMap(SourceDir() + "/content/stages/fixture.tmj", map, stage_lint::ReadTextFile);
  return s;
}

inline json& LayerNamed(json& map, const std::string& name) {
  for (auto& l : map["layers"])
    if (l["name"] == name) return l;
  throw std::runtime_error("no layer " + name);
}

// Adds a "Back" layer drawing a dark tile in every cell `dark` says.
inline void AddDarkBack(json& map, const std::function<bool(int column, int row)>& dark) {
  const int w = map["width"], h = map["height"];
  map["tilesets"].push_back(
      {{"firstgid", 200},
       {"tilecount", 1},
       {"tiles",
        json::array(
            {{{"id", 0}, {"properties", json::array({{{"name", "dark"}, {"type", "bool"}, {"value", true}}})}}})}});
  json data = json::array();
  for (int row = 0; row < h; ++row)
    for (int column = 0; column < w; ++column) data.push_back(dark(column, row) ? 200 : 0);
  map["layers"].insert(map["layers"].begin(),
                       json{{"name", "Back"},
                            {"type", "tilelayer"},
                            {"width", w},
                            {"height", h},
                            {"data", data},
                            {"properties", json::array({{{"name", "collide"}, {"type", "bool"}, {"value", false}}})}});
}

inline stage_lint::ObjectKinds Kinds() {
  const std::string file = SourceDir() + "/tools/stage_lint/object-kinds.json";
  return stage_lint::ObjectKinds::Parse(file, stage_lint::ReadTextFile(file));
}

}  // namespace stage_lint_test
