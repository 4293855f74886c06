/*
 * Turns a tileset's JSON parameters into one packed picture with data for each tile, then saves
 * them as a PNG and a Tiled JSON file. Build paints the tiles in the order listed and appends to
 * parallel vectors, so a tile's place in the list is its id, and reordering the list renumbers the
 * tiles. TsjText walks those vectors by the same id, so they must stay equally long. Write saves
 * both files under the tileset's name, which the JSON uses to refer to its picture.
 */
#include "tileset_builder.h"

#include <nlohmann/json.hpp>
#include <set>

#include "art_error.h"
#include "png_file.h"
#include "text_file.h"
#include "tile_painter.h"

namespace art {

namespace {

// Has to agree with TilePainter::ThinLedge, which paints the boards on rows 0 to 4; its end
// brackets reach down to row 6 and stay outside the shape.
constexpr int kThinLedgeDepth = 5;  // the boards' rows, the part of a thin ledge that is stood on

// The collision polygon a tile's description gives: a slope's ground under its surface line, a thin ledge's
// boards; none (the whole tile) for every other tile.
std::vector<std::pair<int, int>> CollisionOf(const nlohmann::json& tile) {
  const int size = TilePainter::kSize;
  const std::string kind = tile.at("kind").get<std::string>();
  if (kind == "slope" || kind == "masonry_slope") {
    const int left = tile.at("left").get<int>(), right = tile.at("right").get<int>();
    // With both heights at 0 only the two bottom corners would remain, which enclose no area.
    if (left < 0 || right < 0 || left > size || right > size || left + right == 0)
      throw ArtError("slope '" + tile.at("name").get<std::string>() + "' needs heights from 0 to 16 at its sides");
    // Heights count up from the tile's bottom while y runs down, hence size - height. A side of
    // height 0 adds no point, as it would repeat its bottom corner: left 0 and right 8 give the
    // triangle (0,16), (16,16), (16,8).
    std::vector<std::pair<int, int>> polygon{{0, size}, {size, size}};
    if (right > 0) polygon.push_back({size, size - right});
    if (left > 0) polygon.push_back({0, size - left});
    return polygon;
  }
  if (kind == "thin_ledge") return {{0, 0}, {size, 0}, {size, kThinLedgeDepth}, {0, kThinLedgeDepth}};
  // The "_under" slope kinds end here too, so they collide as whole tiles.
  return {};
}

}  // namespace

Tileset TilesetBuilder::Build(const nlohmann::json& params, const Palette& palette, const SpriteSheet& decorations) {
  Tileset tileset;
  tileset.name = params.at("name").get<std::string>();
  tileset.columns = params.value("columns", 8);
  const auto& tiles = params.at("tiles");
  // Has to come before the row count, which divides by the columns.
  if (tiles.empty() || tileset.columns <= 0) throw ArtError("tileset '" + tileset.name + "' has no tiles");
  // Rounds up so that a partly filled last row still fits: 17 tiles in 8 columns need 3 rows.
  const int rows = (static_cast<int>(tiles.size()) + tileset.columns - 1) / tileset.columns;
  const int size = TilePainter::kSize;
  tileset.image = Image(tileset.columns * size, rows * size);
  // The painter keeps references to its three arguments, so they must outlive it.
  const TilePainter painter(params.at("colours"), palette, decorations);
  std::set<std::string> seen;
  int id = 0;
  for (const auto& tile : tiles) {
    const std::string name = tile.at("name").get<std::string>();
    if (!seen.insert(name).second) throw ArtError("tileset '" + tileset.name + "' names tile '" + name + "' twice");
    const Image picture = painter.Paint(tile);
    // Row by row from the top left: in 8 columns, id 10 lands at pixel (32, 16).
    tileset.image.Draw(picture, (id % tileset.columns) * size, (id / tileset.columns) * size);
    tileset.tileNames.push_back(name);
    // "solid" must be given for each tile, or at() throws; the other two flags default to false.
    tileset.solid.push_back(tile.at("solid").get<bool>());
    tileset.dark.push_back(tile.value("dark", false));
    tileset.oneWay.push_back(tile.value("oneWay", false));
    tileset.collision.push_back(CollisionOf(tile));
    ++id;
  }
  return tileset;
}

std::string TilesetBuilder::TsjText(const Tileset& tileset) {
  const int size = TilePainter::kSize;
  // The ordered JSON type keeps keys in the order they are inserted, so the file's layout follows
  // this code.
  nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
  for (std::size_t id = 0; id < tileset.tileNames.size(); ++id) {
    nlohmann::ordered_json tile{{"id", id}};
    if (!tileset.collision[id].empty()) {
      nlohmann::ordered_json points = nlohmann::ordered_json::array();
      for (const auto& [x, y] : tileset.collision[id]) points.push_back({{"x", x}, {"y", y}});
      // As Tiled 1.8 saves a shape drawn in its collision editor.
      tile["objectgroup"] = {{"draworder", "index"},
                             {"name", ""},
                             {"objects", {{{"height", 0},
                                           {"id", 1},
                                           {"name", ""},
                                           {"polygon", points},
                                           {"rotation", 0},
                                           {"type", ""},
                                           {"visible", true},
                                           {"width", 0},
                                           {"x", 0},
                                           {"y", 0}}}},
                             {"opacity", 1},
                             {"type", "objectgroup"},
                             {"visible", true},
                             {"x", 0},
                             {"y", 0}};
    }
    nlohmann::ordered_json properties = {
        {{"name", "name"}, {"type", "string"}, {"value", tileset.tileNames[id]}},
        {{"name", "solid"}, {"type", "bool"}, {"value", static_cast<bool>(tileset.solid[id])}}};
    // Written only when true, unlike "solid", so a reader must take a missing property as false.
    if (tileset.dark[id]) properties.push_back({{"name", "dark"}, {"type", "bool"}, {"value", true}});
    if (tileset.oneWay[id]) properties.push_back({{"name", "oneWay"}, {"type", "bool"}, {"value", true}});
    tile["properties"] = properties;
    tiles.push_back(tile);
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
  // The JSON names its picture without a directory, so both files have to go to the same one.
  TextFile::Write(directory + "/" + tileset.name + ".tsj", TsjText(tileset));
}

}  // namespace art
