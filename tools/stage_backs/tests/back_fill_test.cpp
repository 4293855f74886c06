// The Back layer worked out from a stage's ground, on small maps drawn as text: '#' ground, '~' water or lava,
// ' ' air. The filled Back comes out as text too: 'c' cave wall, 's' shaft, 'd' deep dark, ' ' nothing.
#include "back_fill.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Takes the width from the first row, so the rows must be equally long: FillBack refuses a layer
// whose data is not width times height cells. With `back` left empty the map has no Back layer and
// no back tileset, so FillBack has to make both.
json MapOf(const std::vector<std::string>& rows, const std::vector<int>& back = {}, int backFirst = 0) {
  const int width = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
  std::vector<int> ground, water;
  for (const std::string& row : rows)
    for (char c : row) {
      // Water and lava share gid 25. Whether '~' is lava is decided by the lava set a test hands
      // to FillBack.
      ground.push_back(c == '#' ? 10 : 0);
      water.push_back(c == '~' ? 25 : 0);
    }
  auto layer = [&](int id, const char* name, const std::vector<int>& data) {
    return json{{"id", id}, {"name", name}, {"type", "tilelayer"}, {"width", width}, {"height", height}, {"data", data}};
  };
  // The world tileset must stand first, as FillBack derives "winter_back.tsj" from it. Ground sits
  // at index 1 of the layers until a Back layer is put in front; the tests that edit or erase it
  // rely on that.
  json map{{"width", width}, {"height", height}, {"nextlayerid", 5},
           {"tilesets", json::array({{{"firstgid", 1}, {"source", "tilesets/winter.tsj"}}})},
           {"layers", json::array({layer(2, "Water", water), layer(3, "Ground", ground)})}};
  if (!back.empty()) {
    map["layers"].insert(map["layers"].begin(), layer(1, "Back", back));
    map["tilesets"].push_back({{"firstgid", backFirst}, {"source", "tilesets/winter_back.tsj"}});
  }
  return map;
}

std::vector<std::string> BackOf(const json& map) {
  // An EXPECT rather than an ASSERT, because GoogleTest's fatal assertions need a function that
  // returns void.
  EXPECT_EQ(map["layers"][0]["name"], "Back") << "the Back layer comes first";
  const int width = map["width"];
  std::vector<std::string> rows;
  const json& data = map["layers"][0]["data"];
  for (size_t i = 0; i < data.size(); ++i) {
    if (i % width == 0) rows.emplace_back();
    const int gid = data[i];
    // Gid 257 gives 'c', 258 's' and 259 'd'; anything higher is held at '?', so a wrong id shows
    // up in the compared text.
    rows.back() += gid == 0 ? ' ' : "csd?"[std::min(3, gid - stage_backs::kBackFirstGid)];
  }
  return rows;
}

// The left rim is row 1 and the right rim row 2. The larger row number is the lower side, so the
// void starts at row 2: rows 2 and 3 are shaft, rows 4 and 5 deep.
TEST(BackFill, ALethalGapIsDarkFromItsLowerRimToTheBottom) {
  json map = MapOf({"         ",
                    "##       ",
                    "##    ###",
                    "##    ###",
                    "##    ###",
                    "##    ###"});
  stage_backs::FillBack(map, {32, {}, {}});
  EXPECT_EQ(BackOf(map), (std::vector<std::string>{"         ",
                                                   "         ",
                                                   "  ssss   ",
                                                   "  ssss   ",
                                                   "  dddd   ",
                                                   "  dddd   "}));
  EXPECT_EQ(map["tilesets"][1], (json{{"firstgid", stage_backs::kBackFirstGid}, {"source", "tilesets/winter_back.tsj"}}));
  // The new Back layer took id 5, the map's next free one, and moved the counter on.
  EXPECT_EQ(map["nextlayerid"], 6);
}

// Columns 5 and 6 alone fall to the bottom of the map. Liquid counts as closed when the rim is
// sought, so climbing from the bottom row beside them stops at the pools' surface, row 3.
TEST(BackFill, APoolIsNoGapAndAnIslandInAGapStandsInTheDark) {
  json map = MapOf({"          ",
                    "##  #    #",
                    "##       #",
                    "##~~~  ~~#",
                    "##~~~  ~~#"});
  stage_backs::FillBack(map, {32, {}, {}});
  EXPECT_EQ(BackOf(map), (std::vector<std::string>{"          ",
                                                   "          ",
                                                   "          ",
                                                   "     ss   ",
                                                   "     ss   "}))
      << "the gap's rim is the pools' surface; the island above it stays in the open";
}

TEST(BackFill, LavaIsALethalGapWhoseDarkReachesDownToIt) {
  json map = MapOf({"         ",
                    "##    ###",
                    "##    ###",
                    "##~~~~###",
                    "##~~~~###"});
  // Naming gid 25 as lava makes row 3 the gap's floor. The rim is row 1 on both sides, and liquid
  // cells are skipped, which leaves rows 1 and 2 to the shaft.
  stage_backs::FillBack(map, {32, {25}, {}});
  EXPECT_EQ(BackOf(map), (std::vector<std::string>{"         ",
                                                   "  ssss   ",
                                                   "  ssss   ",
                                                   "         ",
                                                   "         "}))
      << "the dark stands between the rim and the lava";
  json slot = MapOf({"         ",
                     "         ",
                     "###  ####",
                     "###~~####",
                     "#########"});
  stage_backs::FillBack(slot, {32, {25}, {}});
  EXPECT_EQ(BackOf(slot)[2], "   ss    ") << "a slot of lava in the floor is a gap too";
  json pool = MapOf({"         ", "##    ###", "##~~~~###"});
  // The same gid with an empty lava set: the fall ends in water above the bottom edge, so the
  // columns are not lethal.
  stage_backs::FillBack(pool, {32, {}, {}});
  EXPECT_EQ(BackOf(pool)[1], "         ") << "water is no gap";
}

// The middle room has 4 rows of air, within kCaveHeight (6), while the hall beside it has 8.
TEST(BackFill, ALowRoomUnderAThickRoofIsACaveAndAHighHallIsNot) {
  json map = MapOf({"################",
                    "################",
                    "      ####      ",
                    "      ####      ",
                    "      ####      ",
                    "      ####      ",
                    "                ",
                    "                ",
                    "                ",
                    "                ",
                    "################"});
  // A ledge one tile high in the hall: no roof for what lies under it.
  for (int x = 1; x < 6; ++x) map["layers"][1]["data"][7 * 16 + x] = 5;
  // The ledge splits the hall into 5 rows above and 2 below, both low enough for a cave. What
  // rules them out is its thickness: with air in rows 6 and 8 it is neither a floor nor a roof two
  // rows deep.
  stage_backs::FillBack(map, {32, {}, {}});
  const std::vector<std::string> back = BackOf(map);
  for (int y = 6; y < 10; ++y) EXPECT_EQ(back[y], "      cccc      ") << "row " << y << ": only the low room";
  for (int y = 2; y < 6; ++y) EXPECT_EQ(back[y], "                ") << "row " << y << ": the hall is too high";
}

// Were the ledge at column 1 treated as whole ground, it would cut the run into two pieces, one
// without a deep floor and one without a thick roof, and the column would get no wall.
TEST(BackFill, SlopesAndThinLedgesInACaveShowItsWallAndInTheOpenNothing) {
  constexpr int kSlope = 35, kLedge = 41, kOther = 7;
  json map = MapOf({"############        ",
                    "############        ",
                    "         ###        ",
                    "                    ",
                    "     ## ####  ######",
                    "####################"});
  // Writes straight into Ground, so it must run before FillBack inserts Back and shifts the
  // indexes; 20 is the map's width.
  auto set = [&](int x, int y, int gid) { map["layers"][1]["data"][y * 20 + x] = gid; };
  set(5, 4, kSlope);   // the foot of a ramp in the gallery
  set(6, 4, kSlope);   // and the next step of it
  set(1, 3, kLedge);   // a jump-through ledge in the gallery
  set(13, 3, kSlope);  // a slope out in the open hall
  set(14, 3, kOther);  // a whole tile of ground beside the gallery's mouth
  stage_backs::FillBack(map, {32, {}, {kSlope, kLedge}});
  const std::vector<std::string> back = BackOf(map);
  for (int y = 2; y < 5; ++y) EXPECT_EQ(back[y][1], 'c') << "row " << y << ": the ledge neither ends the cave nor is a hole in its wall";
  EXPECT_EQ(back[4].substr(5, 2), "cc") << "behind the ramp, step by step";
  // Nothing but sky lies above columns 13 and 14, so their runs start at row 0 and have no roof.
  EXPECT_EQ(back[3].substr(13, 2), "  ") << "a slope in the open has nothing behind it, nor has whole ground";
}

TEST(BackFill, TheWorldTilesetNamesItsLavaAndItsPartlyOpenTiles) {
  json tileset{{"tilecount", 48}, {"tiles", json::array()}};
  const char* names[] = {"wall_fill", "lava_top", "slope_up_low", "thin_ledge_left", "under_slope_up"};
  for (int id = 0; id < 5; ++id)
    tileset["tiles"].push_back({{"id", id}, {"properties", json::array({{{"name", "name"}, {"value", names[id]}}})}});
  // With first gid 1, tile id 1 becomes gid 2, and ids 2 and 3 become 3 and 4. Names match by how
  // they begin, so "under_slope_up" is not taken for a slope.
  const stage_backs::WorldTiles world = stage_backs::WorldTilesOf(tileset, 1);
  EXPECT_EQ(world.tilecount, 48);
  EXPECT_EQ(world.lava, (std::set<int>{2}));
  EXPECT_EQ(world.seeThrough, (std::set<int>{3, 4})) << "the ground under a slope is whole";
}

TEST(BackFill, WhatWasDrawnStaysAndMovesToTheBackTilesetsPlace) {
  std::vector<int> back(6 * 3, 0);
  back[1] = 33;  // a cave wall drawn by hand, at the old first id
  json map = MapOf({"      ", "      ", "######"}, back, 33);
  // The drawn cell moves from 33 to 33 - 33 + 257 = 257. The old tileset entry is replaced, not
  // joined by a second, hence the size of 2 below.
  stage_backs::FillBack(map, {32, {}, {}});
  EXPECT_EQ(BackOf(map)[0], " c    ");
  EXPECT_EQ(map["tilesets"].size(), 2u);
  EXPECT_EQ(map["tilesets"][1]["firstgid"], stage_backs::kBackFirstGid);
}

TEST(BackFill, AMapItCannotReadIsAnError) {
  json noGround = MapOf({"  ", "##"});
  // Index 1 is Ground here, since this map has no Back layer.
  noGround["layers"].erase(1);
  EXPECT_THROW(stage_backs::FillBack(noGround, {32, {}, {}}), stage_backs::BackError);
  json crowded = MapOf({"  ", "##"});
  // The back tiles start at 257, and a tile count of 256 or more is refused, so 300 fails before
  // any layer is read.
  EXPECT_THROW(stage_backs::FillBack(crowded, {300, {}, {}}), stage_backs::BackError) << "a world tileset too big to share the map";
}

}  // namespace
