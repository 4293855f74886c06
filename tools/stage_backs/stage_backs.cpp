// stage_backs MAP.tmj...: fills each map's Back layer from its ground (back_fill.h) and writes the map back in
// the form Tiled writes it. The world tileset is read beside the map to know how many tiles it has.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "back_fill.h"

namespace {

nlohmann::json Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw stage_backs::BackError("cannot open " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw stage_backs::BackError(file.string() + ": " + e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: stage_backs MAP.tmj...\n");
    return 2;
  }
  for (int k = 1; k < argc; ++k) {
    const std::filesystem::path file = argv[k];
    try {
      nlohmann::json map = Read(file);
      const nlohmann::json& first = map.at("tilesets").at(0);
      const nlohmann::json tileset = Read(file.parent_path() / first.at("source").get<std::string>());
      stage_backs::FillBack(map, stage_backs::WorldTilesOf(tileset, first.at("firstgid").get<int>()));
      std::ofstream out(file);
      out << map.dump(1) << "\n";
      if (!out) throw stage_backs::BackError("cannot write " + file.string());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", file.string().c_str(), e.what());
      return 2;
    }
  }
  return 0;
}
