// stage_sketch SKETCH OUT.tmj
//
// A sketch is a text picture of a stage, one character per tile (see tools/stage_sketch/README.md):
// ground and ledges are auto-tiled (every world's tileset keeps the Mountain's tile ids), water becomes water tiles
// plus a "Water" zone, lava becomes lava tiles plus a "FallZone",
// letters become objects whose type names a template, and the tool adds the camera bounds and a fall zone below.
// A fault in the sketch is reported as FILE:LINE: what, and nothing is written.
#include <cstdio>
#include <fstream>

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
  std::ofstream out(argv[2]);
  out << map.dump(1) << "\n";
  return out ? 0 : 2;
}
