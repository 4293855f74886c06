// stage_sketch SKETCH OUT.tmj
//
// A sketch is a text picture of a stage, one character per tile (see tools/stage_sketch/README.md):
// ground and ledges are auto-tiled (every world's tileset keeps the Mountain's tile ids), water becomes water tiles
// plus a "Water" zone, lava becomes lava tiles plus a "FallZone",
// letters become objects whose type names a template, `paint` lines lay named tiles (a window on the back wall, a
// banner, a keg), and the tool adds the camera bounds and a fall zone below,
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
  stage_sketch::Sketch sketch;
  nlohmann::json map;
  try {
    sketch = stage_sketch::ReadSketch(argv[1]);
    map = stage_sketch::BuildMap(sketch);
  } catch (const stage_sketch::SketchError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  // The tilesets lie beside the map they are written for (or beside the sketches' folder): the painted tiles are
  // found by name in them, and the Back layer needs the world tileset's size.
  auto read = [&](const std::string& source) {
    std::filesystem::path path = std::filesystem::path(argv[2]).parent_path() / source;
    if (!std::filesystem::exists(path)) path = std::filesystem::path(argv[1]).parent_path().parent_path() / source;
    std::ifstream in(path);
    if (!in) throw stage_backs::BackError("cannot open " + path.string());
    return nlohmann::json::parse(in);
  };
  try {
    const nlohmann::json world = read(map["tilesets"][0]["source"].get<std::string>());
    if (!sketch.paints.empty())
      stage_sketch::PaintTiles(map, sketch, world, read(stage_backs::BackTilesetOf(map)), stage_backs::kBackFirstGid);
    stage_backs::FillBack(map, stage_backs::WorldTilesOf(world, 1));
  } catch (const stage_sketch::SketchError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[2], e.what());
    return 2;
  }
  std::ofstream out(argv[2]);
  out << map.dump(1) << "\n";
  return out ? 0 : 2;
}
