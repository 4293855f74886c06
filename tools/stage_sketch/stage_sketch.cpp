// stage_sketch SKETCH OUT.tmj
//
// A sketch is a text picture of a stage, one character per tile (see tools/stage_sketch/README.md):
// ground and ledges are auto-tiled (every world's tileset keeps the Mountain's tile ids), water becomes water tiles
// plus a "Water" zone, lava becomes lava tiles plus a "FallZone",
// letters become objects whose type names a template, and the tool adds the camera bounds and a fall zone below,
// and the Back layer (tools/stage_backs): a dark void down every lethal gap, back walls in caves and hidden rooms.
// A fault in the sketch is reported as FILE:LINE: what, and nothing is written.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "back_fill.h"
#include "sketch_format.h"
#include "sketch_map.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: stage_sketch SKETCH OUT.tmj\n");
    return 2;
  }
  nlohmann::json map;
  try {
    map = stage_sketch::BuildMap(stage_sketch::ReadSketch(argv[1]));
  } catch (const stage_sketch::SketchError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  // The world tileset lies beside the map it is written for (or beside the sketches' folder); the Back layer needs
  // its size.
  const std::string source = map["tilesets"][0]["source"].get<std::string>();
  std::filesystem::path tileset = std::filesystem::path(argv[2]).parent_path() / source;
  if (!std::filesystem::exists(tileset)) tileset = std::filesystem::path(argv[1]).parent_path().parent_path() / source;
  try {
    std::ifstream in(tileset);
    if (!in) throw stage_backs::BackError("cannot open " + tileset.string());
    stage_backs::FillBack(map, stage_backs::WorldTilesOf(nlohmann::json::parse(in), 1));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[2], e.what());
    return 2;
  }
  std::ofstream out(argv[2]);
  out << map.dump(1) << "\n";
  return out ? 0 : 2;
}
