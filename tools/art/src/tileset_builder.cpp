#include "tileset_builder.h"

#include <nlohmann/json.hpp>
#include <set>

#include "art_error.h"
#include "png_file.h"
#include "text_file.h"
#include "tile_painter.h"

namespace art {

Tileset TilesetBuilder::Build(const nlohmann::json& params, const Palette& palette, const SpriteSheet& decorations) {
  Tileset tileset;
  tileset.name = params.at("name").get<std::string>();
  tileset.columns = params.value("columns", 8);
  const auto& tiles = params.at("tiles");
  if (tiles.empty() || tileset.columns <= 0) throw ArtError("tileset '" + tileset.name + "' has no tiles");
  const int rows = (static_cast<int>(tiles.size()) + tileset.columns - 1) / tileset.columns;
  const int size = TilePainter::kSize;
  tileset.image = Image(tileset.columns * size, rows * size);
  const TilePainter painter(params.at("colours"), palette, decorations);
  std::set<std::string> seen;
  int id = 0;
  for (const auto& tile : tiles) {
    const std::string name = tile.at("name").get<std::string>();
    if (!seen.insert(name).second) throw ArtError("tileset '" + tileset.name + "' names tile '" + name + "' twice");
    const Image picture = painter.Paint(tile);
    tileset.image.Draw(picture, (id % tileset.columns) * size, (id / tileset.columns) * size);
    tileset.tileNames.push_back(name);
    tileset.solid.push_back(tile.at("solid").get<bool>());
    tileset.dark.push_back(tile.value("dark", false));
    ++id;
  }
  return tileset;
}

std::string TilesetBuilder::TsjText(const Tileset& tileset) {
  const int size = TilePainter::kSize;
  nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
  for (std::size_t id = 0; id < tileset.tileNames.size(); ++id) {
    nlohmann::ordered_json properties = {
        {{"name", "name"}, {"type", "string"}, {"value", tileset.tileNames[id]}},
        {{"name", "solid"}, {"type", "bool"}, {"value", static_cast<bool>(tileset.solid[id])}}};
    if (tileset.dark[id]) properties.push_back({{"name", "dark"}, {"type", "bool"}, {"value", true}});
    tiles.push_back({{"id", id}, {"properties", properties}});
  }
  nlohmann::ordered_json tsj{{"type", "tileset"},
                             {"version", "1.8"},
                             {"tiledversion", "1.8.2"},
                             {"name", tileset.name},
                             {"tilewidth", size},
                             {"tileheight", size},
                             {"tilecount", tileset.tileNames.size()},
                             {"columns", tileset.columns},
                             {"image", tileset.name + ".png"},
                             {"imagewidth", tileset.image.Width()},
                             {"imageheight", tileset.image.Height()},
                             {"margin", 0},
                             {"spacing", 0},
                             {"tiles", tiles}};
  return tsj.dump(1) + "\n";
}

void TilesetBuilder::Write(const Tileset& tileset, const std::string& directory) {
  PngFile::Save(tileset.image, directory + "/" + tileset.name + ".png");
  TextFile::Write(directory + "/" + tileset.name + ".tsj", TsjText(tileset));
}

}  // namespace art
