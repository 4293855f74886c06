// The sketch reader: every letter is a tile or an object, never both, and every fault names its line.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "sketch_format.h"
#include "sketch_map.h"

namespace {

using stage_sketch::BuildMap;
using stage_sketch::ParseSketch;
using stage_sketch::SketchError;

// A sketch with the given objects block and map rows: the objects start on line 4, `extra` follows their end.
std::string Sketch(const std::string& objects, const std::string& rows, const std::string& extra = "") {
  return "# a test stage\ntileset tilesets/mountain.tsj\nobjects\n" + objects + "end\n" + extra + "map\n" + rows +
         "end\n";
}

struct BadSketch {
  const char* what;
  std::string text;
  int line;              // the line the error names
  const char* mentions;  // a part of the message
};

TEST(SketchReader, EveryFaultNamesItsLine) {
  const BadSketch cases[] = {
      {"an object on the bridge letter", Sketch("  P Wendlefox\n  b Bee\n", "P b\n###\n"), 5, "bridge"},
      {"an object on the planks letter", Sketch("  X Chest\n", "X\n#\n"), 4, "wood planks"},
      {"an object on a flower letter", Sketch("  v IceBlock\n", " \n#\n"), 4, "purple flower"},
      {"one letter for two objects", Sketch("  e Bee\n  e Exit\n", "e\n#\n"), 5, "already places Bee"},
      {"a map letter with no object", Sketch("  P Wendlefox\n", "P  \n##Q\n"), 8, "column 2: the letter 'Q'"},
      {"a property where no object is", Sketch("  P Wendlefox\n", "P \n##\n", "set 1 0 text \"hi\"\n"), 6,
       "no object at column 1"},
      {"a property that is not JSON", Sketch("  P Wendlefox\n", "P\n#\n", "set 0 0 text hi\n"), 6, "JSON"},
      {"a 1:2 slope with half a step", Sketch("  P Wendlefox\n", "P  <<<\n######\n"), 7, "two cells per step"},
      {"a reference to no object", Sketch("  L Lever\n", "L \n##\n", "set 0 0 door {\"object\": [1, 0]}\n"), 6,
       "no object at [1,0]"},
      {"paint on no layer there is", Sketch("  P Wendlefox\n", "P\n#\n", "paint front torch 0 0\n"), 6, "not 'front'"},
      {"paint outside the map", Sketch("  P Wendlefox\n", "P \n##\n", "paint back window 1 0 2 1\n"), 6,
       "outside the map (2 x 2 cells)"},
      {"paint with half a size", Sketch("  P Wendlefox\n", "P\n#\n", "paint back window 0 0 1\n"), 6, "W and H"},
  };
  for (const BadSketch& c : cases) {
    try {
      BuildMap(ParseSketch("test.sketch", c.text));
      ADD_FAILURE() << c.what << ": no error";
    } catch (const SketchError& e) {
      EXPECT_EQ(e.line(), c.line) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.what << ": " << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("test.sketch:" + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
  }
}

// Slopes and jump-through ledges: a hill of both gradients with the ground tiles under its feet, and thin ledges
// auto-tiled like the floating ones.
TEST(SketchReader, SlopeAndThinLedgeLettersDrawTheirTiles) {
  const auto map = BuildMap(ParseSketch("test.sketch", Sketch("  P Wendlefox\n",
                                                              "P     --- - \n"
                                                              "   <</\\>>   \n"
                                                              "############\n")));
  nlohmann::json ground;
  for (const auto& layer : map["layers"])
    if (layer["name"] == "Ground") ground = layer["data"];
  const int width = map["width"];
  auto tile = [&](int x, int y) { return ground[y * width + x].get<int>() - 1; };  // tile ids, without firstgid
  EXPECT_EQ((std::vector<int>{tile(6, 0), tile(7, 0), tile(8, 0), tile(10, 0)}), (std::vector<int>{40, 41, 42, 43}))
      << "thin ledge: left, middle, right, single";
  EXPECT_EQ((std::vector<int>{tile(3, 1), tile(4, 1), tile(5, 1), tile(6, 1), tile(7, 1), tile(8, 1)}),
            (std::vector<int>{36, 37, 34, 35, 38, 39}))
      << "1:2 up low and high, 1:1 up, 1:1 down, 1:2 down high and low";
  EXPECT_EQ((std::vector<int>{tile(2, 2), tile(3, 2), tile(4, 2), tile(5, 2), tile(6, 2), tile(8, 2), tile(9, 2)}),
            (std::vector<int>{1, 46, 9, 44, 45, 47, 1}))
      << "grass before and after the hill; under its feet the grass reaches in; under a 1:2 step's high tile, earth";
}

// Letters draw what the objects block says: a bee is a bee, not a tile, and a coin in water stands in water.
TEST(SketchReader, ObjectLettersPlaceObjectsAndTileLettersTiles) {
  const auto map = BuildMap(ParseSketch("test.sketch", Sketch("  P Wendlefox\n  e Bee\n  c Coin ~\n",
                                                              "P e  \n##~c#\n##~~#\n")));
  const int width = map["width"];
  nlohmann::json ground, water, objects;
  for (const auto& layer : map["layers"]) {
    if (layer["name"] == "Ground") ground = layer["data"];
    if (layer["name"] == "Water") water = layer["data"];
    if (layer["name"] == "Objects") objects = layer["objects"];
  }
  auto placed = [&](const std::string& type, int x, int y) {
    for (const auto& o : objects)
      if (o["type"] == type && o["x"] == x * 16 + 8 && o["y"] == (y + 1) * 16) return true;
    return false;
  };
  EXPECT_TRUE(placed("Bee", 2, 0));
  EXPECT_EQ(ground[2], 0) << "no tile where the bee is";
  EXPECT_TRUE(placed("Coin", 3, 1));
  EXPECT_NE(water[width + 3], 0) << "the coin stands in water";
  EXPECT_NE(ground[width], 0) << "ground under the hero";
}

// A lake under an ice sheet with an air hole: swimming straight down anywhere in it the hero never leaves the water
// (each seam between two zones would throw him up as he crossed it), while a hero standing on the shore beside the
// open pool stays dry.
TEST(SketchReader, WaterUnderASheetIsWaterToTheBed) {
  const auto map = BuildMap(ParseSketch("test.sketch", Sketch("  P Wendlefox\n", "P       \n##~~###~\n#~~~~~~~\n#~~~~~~~\n########\n")));
  std::vector<nlohmann::json> zones;
  for (const auto& layer : map["layers"])
    if (layer["name"] == "Zones")
      for (const auto& o : layer["objects"])
        if (o["name"] == "Water") zones.push_back(o);
  auto wet = [&](double x, double y) {
    for (const auto& z : zones)
      if (x >= z["x"].get<double>() && x < z["x"].get<double>() + z["width"].get<double>() &&
          y >= z["y"].get<double>() && y < z["y"].get<double>() + z["height"].get<double>())
        return true;
    return false;
  };
  for (int column : {1, 2, 5, 7}) {  // under the sheet's end, in the hole, under the sheet, in the open pool
    const double x = column * 16 + 8;
    const int top = column == 1 || column == 5 ? 32 : 20;  // under the sheet from its bottom, in open water from under the surface
    for (int y = top; y < 64; ++y) EXPECT_TRUE(wet(x, y)) << "column " << column << ", " << y << " px down";
  }
  EXPECT_FALSE(wet(7 * 16 + 8, 16 + 2)) << "the open pool's surface is a little above its zone";
}

// '%' is a hidden room: air for the hero, drawn in front of him as the ground around it on a cover layer of its
// own, one per room.
TEST(SketchReader, EachHiddenRoomIsACoverLayerOfItsOwn) {
  const auto map = BuildMap(ParseSketch("test.sketch", Sketch("  P Wendlefox\n", "P  ######  ####\n  #%%%##  %%##\n###########  ##\n")));
  const int width = map["width"];
  nlohmann::json ground;
  std::vector<nlohmann::json> covers;
  for (const auto& layer : map["layers"]) {
    if (layer["name"] == "Ground") ground = layer["data"];
    const nlohmann::json props = layer.value("properties", nlohmann::json::array());
    if (props.size() == 1 && props[0]["name"] == "type") {
      EXPECT_EQ(props[0]["value"], "HiddenRoom");
      covers.push_back(layer["data"]);
    }
  }
  ASSERT_EQ(covers.size(), 2u) << "two rooms, two covers";
  EXPECT_EQ(ground[width + 3], 0) << "the hero walks into the room";
  EXPECT_NE(covers[0][width + 3], 0) << "the first cover draws its room";
  EXPECT_EQ(covers[0][width + 10], 0) << "and not the other";
  EXPECT_NE(covers[1][width + 10], 0);
  const int besideRoom = ground[width + 6];
  EXPECT_TRUE(besideRoom == 10 || besideRoom == 13) << "the wall beside a room shows no edge: " << besideRoom;
}

// A room in brickwork is covered with bricks and one in a wooden trunk with planks, so its wall looks whole; one
// whose edge is mostly earth stays earth.
TEST(SketchReader, AHiddenRoomInBrickworkOrWoodIsCoveredWithBricksOrPlanks) {
  const auto map = BuildMap(ParseSketch(
      "test.sketch",
      Sketch("  P Wendlefox\n", "P  BBBBB  ##B#  XXXX\n  B%%%BB  #%%#  X%%X\nBBBBBBB#############\n")));
  const int width = map["width"];
  std::vector<nlohmann::json> covers;
  for (const auto& layer : map["layers"])
    if (layer.contains("properties") && !layer["properties"].empty() && layer["properties"][0]["value"] == "HiddenRoom")
      covers.push_back(layer["data"]);
  ASSERT_EQ(covers.size(), 3u);
  constexpr int kBricks = 14 + 1, kPlanks = 21 + 1;  // stone_bricks and wood_planks, as a map's tiles (first gid 1)
  for (int x : {3, 4, 5}) EXPECT_EQ(covers[0][width + x], kBricks) << "column " << x;
  EXPECT_NE(covers[1][width + 10], kBricks) << "a room in earth keeps its earth";
  EXPECT_NE(covers[1][width + 10], kPlanks);
  for (int x : {17, 18}) EXPECT_EQ(covers[2][width + x], kPlanks) << "column " << x;
}

// `paint` lays tiles named in the tilesets: back tiles on the Back layer, decorations on Decor, and a different
// brick over ground that is there; a name the tileset lacks, a solid decoration or ground painted over air are
// errors naming the line.
TEST(SketchReader, PaintLaysNamedTilesOnTheirLayers) {
  auto tile = [](int id, const char* name, bool solid) {
    return nlohmann::json{{"id", id},
                          {"properties", {{{"name", "name"}, {"value", name}}, {{"name", "solid"}, {"value", solid}}}}};
  };
  const nlohmann::json world = {{"tiles", {tile(1, "floor", true), tile(12, "cracked", true), tile(26, "torch", false)}}};
  const nlohmann::json back = {{"name", "test_back"}, {"tiles", {tile(0, "wall", false), tile(3, "window", false)}}};
  auto paint = [&](const std::string& lines) {
    const stage_sketch::Sketch s = ParseSketch("test.sketch", Sketch("  P Wendlefox\n", "P   \n####\n", lines));
    nlohmann::json map = BuildMap(s);
    stage_sketch::PaintTiles(map, s, world, back, 257);
    return map;
  };
  const nlohmann::json map = paint("paint back window 1 0 2 1\npaint decor torch 3 0\npaint ground cracked 0 1\n");
  ASSERT_EQ(map["layers"][0]["name"], "Back") << "the Back layer comes first";
  std::map<std::string, nlohmann::json> data;
  for (const auto& layer : map["layers"])
    if (layer.contains("data")) data[layer["name"]] = layer["data"];
  EXPECT_EQ(data["Back"], nlohmann::json({0, 260, 260, 0, 0, 0, 0, 0}));
  EXPECT_EQ(data["Decor"][3], 27);
  EXPECT_EQ(data["Ground"][4], 13) << "the cracked brick";
  EXPECT_NE(data["Ground"][5], 13) << "only where it was painted";

  const struct {
    const char* lines;
    const char* mentions;
  } bad[] = {{"paint back banner 0 0\n", "back tileset has no tile named 'banner'"},
             {"paint decor floor 1 0\n", "'floor' is solid"},
             {"paint ground torch 0 1\n", "not whole ground"},
             {"paint ground cracked 1 0\n", "no ground at column 1, row 0"}};
  for (const auto& c : bad) {
    try {
      paint(c.lines);
      ADD_FAILURE() << c.lines << ": no error";
    } catch (const SketchError& e) {
      EXPECT_EQ(e.line(), 6) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

}  // namespace
