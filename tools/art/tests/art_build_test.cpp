// Runs the whole art build from the real data and checks what the game relies on:
// the committed outputs are current, frames are sound, the named frames and tiles
// exist, backgrounds wrap, and every opaque pixel is a palette colour.
#include "art_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <set>
#include <unistd.h>

#include "palette.h"
#include "png_file.h"
#include "text_file.h"

namespace art {
namespace {

namespace fs = std::filesystem;

// Runs the build once for the whole suite and shares the outcome, both as the files under out_ and
// as the in-memory result_. Tests must treat both as read-only, since a change would be seen by
// the tests that run after it.
class ArtBuildTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test runs going on at the same time out of each other's directory.
    // Clearing it first matters because ids are reused, and a leftover file would be compared as
    // if this build had made it.
    out_ = new fs::path(fs::temp_directory_path() / ("pokko_art_test_" + std::to_string(::getpid())));
    fs::remove_all(*out_);
    result_ = new ArtBuild::Result(ArtBuild::Run(POKKO_ART_DATA_DIR, out_->string()));
  }
  static void TearDownTestSuite() {
    // The directory has to go before out_ is deleted, as its path is read from there.
    fs::remove_all(*out_);
    delete result_;
    delete out_;
  }

  static nlohmann::json Json(const fs::path& path) { return nlohmann::json::parse(TextFile::Read(path.string())); }
  static const SpriteSheet& Sheet(const std::string& name) { return result_->sheets.at(name); }

  static fs::path* out_;
  static ArtBuild::Result* result_;
};

fs::path* ArtBuildTest::out_ = nullptr;
ArtBuild::Result* ArtBuildTest::result_ = nullptr;

// Walks the fresh output and looks up each file under the same relative path in the committed
// content.
TEST_F(ArtBuildTest, CommittedContentMatchesTheData) {
  const fs::path committed(POKKO_SOURCE_CONTENT_DIR);
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(*out_)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), *out_);
    const fs::path mine = committed / relative;
    // Stops the test here, so that a missing file is reported by name and never reaches the
    // loaders below.
    ASSERT_TRUE(fs::exists(mine)) << relative << " is not committed: run scripts/make-art";
    // Pictures are compared by their decoded pixels, so a PNG that is merely compressed
    // differently still counts as current. Other files must match as text, character for
    // character.
    if (entry.path().extension() == ".png") {
      EXPECT_EQ(PngFile::Load(mine.string()).Pixels(), PngFile::Load(entry.path().string()).Pixels())
          << relative << " is stale: run scripts/make-art";
    } else {
      EXPECT_EQ(TextFile::Read(mine.string()), TextFile::Read(entry.path().string()))
          << relative << " is stale: run scripts/make-art";
    }
    ++compared;
  }
  // Without a lower bound an empty output directory would pass, because the loop would have
  // nothing to compare.
  EXPECT_GE(compared, 16);
}

// Reads the written JSON and PNG files back and not result_, so faults made while packing or
// saving show up as well.
TEST_F(ArtBuildTest, EveryFrameLiesInsideItsSheetAndShowsSomething) {
  for (const auto& entry : fs::directory_iterator(*out_ / "sprites")) {
    if (entry.path().extension() != ".json") continue;
    const nlohmann::json sheet = Json(entry.path());
    const Image image = PngFile::Load((entry.path().parent_path() / sheet.at("image").get<std::string>()).string());
    ASSERT_EQ(sheet.at("pixelsPerUnit").get<int>(), 16) << entry.path();
    for (const auto& [name, f] : sheet.at("frames").items()) {
      const int x = f.at("x"), y = f.at("y"), w = f.at("w"), h = f.at("h");
      const std::string where = entry.path().filename().string() + "#" + name;
      // Must hold before the crop below, so it ends the test instead of carrying on. A frame at x
      // 16 with width 24, for example, needs a sheet at least 40 wide.
      ASSERT_TRUE(w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= image.Width() && y + h <= image.Height()) << where;
      EXPECT_TRUE(image.Cropped(x, y, w, h).HasContent()) << where << " is empty";
      for (double p : f.at("pivot")) EXPECT_TRUE(p >= 0.0 && p <= 1.0) << where;
      if (f.contains("slice")) {
        const auto s = f.at("slice").get<std::vector<int>>();
        // Entries 0 and 2 are the horizontal margins, 1 and 3 the vertical ones. The comparison is
        // strict: margins of 8 and 8 in a 24 wide frame leave 8 to stretch, while 12 and 12 leave
        // nothing and fail.
        EXPECT_TRUE(s[0] + s[2] < w && s[1] + s[3] < h) << where << " slice leaves no middle";
      }
    }
  }
}

// For numbered animations the table mostly samples single steps, such as run_0 and run_5, so the
// steps between them are not looked up here. A missing sheet throws from the map lookup in Sheet
// and fails the test at once, while missing frames are reported one by one.
TEST_F(ArtBuildTest, SheetsHoldTheFramesTheGameNames) {
  struct Case {
    const char* sheet;
    std::vector<std::string> frames;
  };
  const Case cases[] = {
      {"hero", {"idle_0", "idle_1", "run_0", "run_5", "jump", "fall", "flip_0", "flip_3", "swim_0", "swim_3", "punch_0",
                "punch_1", "shoot_0", "shoot_1", "hurt", "dead"}},
      {"items", {"coin_0", "coin_5", "heart_0", "heart_1", "stone_bag", "star_0", "star_3", "flag_down", "flag_rise_2",
                 "flag_up_1", "sign", "bubble", "lever_off", "lever_mid_0", "lever_mid_1", "lever_on", "door_closed",
                 "door_open_2", "vent_base", "vent_air_2", "bounce_idle", "bounce_squashed", "bounce_stretched", "box",
                 "box_shard_3", "exit_0", "exit_1", "dust_2", "water_drop", "sparkle_2", "stone", "impact"}},
      {"enemies", {"walk_0", "walk_3", "squashed", "fly_0", "fly_1"}},
      {"ui", {"heart_full", "heart_empty", "star_full", "star_empty", "coin_icon", "stone_icon", "pause", "play", "home",
              "retry", "next", "skip", "sound_on", "sound_off", "music_on", "music_off", "video", "rate", "panel", "button",
              "control_left", "control_right", "control_jump", "control_punch", "control_shoot"}},
      {"title", {"main"}},
  };
  for (const Case& c : cases) {
    const SpriteSheet& sheet = Sheet(c.sheet);
    for (const std::string& frame : c.frames) EXPECT_NE(sheet.Find(frame), nullptr) << c.sheet << "#" << frame;
  }
  // One size for all hero frames, so switching animations never makes Pokko jump.
  for (const Frame& frame : Sheet("hero").frames) {
    // Frames whose name starts with an underscore are exempt from the common size.
    if (frame.name.starts_with('_')) continue;
    EXPECT_EQ(frame.image.Width(), 24) << frame.name;
    EXPECT_EQ(frame.image.Height(), 24) << frame.name;
  }
  // These frames must carry slice margins as well as exist.
  EXPECT_TRUE(Sheet("ui").Get("panel").slice.has_value());
  EXPECT_TRUE(Sheet("ui").Get("button").slice.has_value());
  EXPECT_TRUE(Sheet("items").Get("bubble").slice.has_value());
}

TEST_F(ArtBuildTest, BackgroundLayersWrapWithoutASeam) {
  for (const char* name : {"bg_mountain_sky", "bg_mountain_far", "bg_mountain_near", "bg_dungeon_sky", "bg_dungeon_far",
                           "bg_dungeon_near", "bg_winter_sky", "bg_winter_far", "bg_winter_near"}) {
    const Image& image = Sheet(name).Get("main").image;
    ASSERT_EQ(image.Width(), 320) << name;
    ASSERT_EQ(image.Height(), 180) << name;
    // The jump from the right edge back to the left must be no rougher than the
    // roughest step between neighbouring columns inside the picture.
    auto differing = [&](int a, int b) {
      // Counts the rows in which two columns differ, from 0 for identical columns up to 180, the
      // full height.
      int rows = 0;
      for (int y = 0; y < image.Height(); ++y) rows += !(image.At(a, y) == image.At(b, y));
      return rows;
    };
    // The picture sets its own limit: if its roughest neighbouring columns differ in 30 rows,
    // column 319 may differ from column 0 in up to 30 rows too. A fixed limit would not suit both
    // smooth skies and busy foregrounds.
    int roughest = 0;
    for (int x = 1; x < image.Width(); ++x) roughest = std::max(roughest, differing(x - 1, x));
    EXPECT_LE(differing(image.Width() - 1, 0), roughest) << name;
  }
  // Far and near layers are clear at the top so the sky shows through.
  EXPECT_TRUE(Sheet("bg_mountain_far").Get("main").image.At(5, 0).IsClear());
  EXPECT_TRUE(Sheet("bg_mountain_near").Get("main").image.At(5, 0).IsClear());
}

TEST_F(ArtBuildTest, EveryOpaquePixelIsAPaletteColour) {
  const Palette palette = Palette::Load(std::string(POKKO_ART_DATA_DIR) + "/palette.txt");
  std::set<std::uint32_t> colours;
  // Packs red, green and blue into one number to serve as the set's key, so 255, 128, 0 becomes
  // 0xff8000. Alpha is left out, and the lookup below must pack in the same order.
  for (const auto& [code, c] : palette.Colours()) colours.insert((c.r << 16) | (c.g << 8) | c.b);
  for (const auto& entry : fs::recursive_directory_iterator(*out_)) {
    if (entry.path().extension() != ".png") continue;
    const Image image = PngFile::Load(entry.path().string());
    int strays = 0;
    // Only fully opaque pixels count, because blending can give translucent ones other values.
    // Summing them gives one failure per picture instead of one per pixel.
    for (const Rgba& p : image.Pixels()) strays += p.a == 255 && !colours.count((p.r << 16) | (p.g << 8) | p.b);
    EXPECT_EQ(strays, 0) << entry.path().filename() << " has colours outside the palette";
  }
}

TEST_F(ArtBuildTest, TilesetDescribesItsTilesForTheStageLoader) {
  const nlohmann::json tsj = Json(*out_ / "stages" / "tilesets" / "mountain.tsj");
  EXPECT_EQ(tsj.at("type"), "tileset");
  EXPECT_EQ(tsj.at("version"), "1.8");
  EXPECT_EQ(tsj.at("tilewidth"), 16);
  EXPECT_EQ(tsj.at("tileheight"), 16);
  const int columns = tsj.at("columns");
  const int count = tsj.at("tilecount");
  const Image image = PngFile::Load((*out_ / "stages" / "tilesets" / tsj.at("image").get<std::string>()).string());
  EXPECT_EQ(tsj.at("imagewidth").get<int>(), image.Width());
  EXPECT_EQ(tsj.at("imageheight").get<int>(), image.Height());
  EXPECT_EQ(image.Width(), columns * 16);
  EXPECT_GE(image.Height() / 16 * columns, count);

  std::map<std::string, std::pair<int, bool>> tiles;  // name -> id, solid
  for (const auto& tile : tsj.at("tiles")) {
    std::string name;
    std::optional<bool> solid;
    for (const auto& property : tile.at("properties")) {
      if (property.at("name") == "name") name = property.at("value");
      if (property.at("name") == "solid" && property.at("type") == "bool") solid = property.at("value").get<bool>();
    }
    ASSERT_TRUE(solid.has_value()) << "tile " << tile.at("id") << " lacks a bool 'solid'";
    tiles[name] = {tile.at("id").get<int>(), *solid};
  }
  EXPECT_EQ(static_cast<int>(tiles.size()), count) << "every tile needs its own name";

  const struct {
    const char* name;
    bool solid;
  } expected[] = {{"grass_top_left", true}, {"grass_top", true},   {"grass_top_right", true}, {"ledge_left", true},
                  {"ledge_middle", true},   {"ledge_right", true}, {"earth_fill", true},      {"earth_left", true},
                  {"earth_right", true},    {"stone_block", true}, {"wood_planks", true},     {"bridge", true},
                  {"spikes", false},        {"water_surface", false}, {"water_deep", false},  {"flower_red", false},
                  {"grass_tuft", false},    {"rock", false},       {"signpost_base", false}};
  for (const auto& e : expected) {
    ASSERT_TRUE(tiles.count(e.name)) << e.name;
    EXPECT_EQ(tiles[e.name].second, e.solid) << e.name;
  }
  // A solid tile's collider is its whole square, or the shape its objectgroup draws: the top of the collider must
  // be drawn where the hero will stand, or Pokko would float over the ground (or sink into it).
  std::map<int, std::vector<std::pair<float, float>>> shapes;  // tile id -> collision polygon, pixels, y down
  for (const auto& tile : tsj.at("tiles"))
    if (tile.contains("objectgroup"))
      for (const auto& p : tile.at("objectgroup").at("objects").at(0).at("polygon"))
        shapes[tile.at("id").get<int>()].push_back({p.at("x").get<float>(), p.at("y").get<float>()});
  for (const auto& [name, tile] : tiles) {
    if (!tile.second) continue;
    const int x0 = tile.first % columns * 16;
    const int y0 = tile.first / columns * 16;
    const auto shape = shapes.find(tile.first);
    // A whole tile may round its top corners; a shape is drawn along its whole top.
    for (int x = shape == shapes.end() ? 8 : 0; x < (shape == shapes.end() ? 9 : 16); ++x) {
      // The collider's top over this column's middle.
      float top = 0;
      if (shape != shapes.end()) {
        top = 16;
        const auto& poly = shape->second;
        for (size_t i = 0; i < poly.size(); ++i) {
          auto [ax, ay] = poly[i];
          auto [bx, by] = poly[(i + 1) % poly.size()];
          const float mid = x + 0.5f;
          if ((mid - ax) * (mid - bx) > 0 || ax == bx) continue;
          top = std::min(top, ay + (by - ay) * (mid - ax) / (bx - ax));
        }
      }
      const int row = static_cast<int>(top);
      ASSERT_LT(row, 16) << name;
      EXPECT_EQ(image.At(x0 + x, y0 + row).a, 255) << name << " column " << x;
      if (row > 0) {
        EXPECT_EQ(image.At(x0 + x, y0 + row - 1).a, 0) << name << " column " << x;
      }
    }
  }
  // Water is see-through.
  const auto deep = tiles["water_deep"].first;
  const Rgba water = image.At(deep % columns * 16 + 8, deep / columns * 16 + 8);
  EXPECT_GT(water.a, 0);
  EXPECT_LT(water.a, 255);
}

// Stage sketches draw every world with the same tile ids: each world's tileset has the mountain's tiles, id for id,
// with the same solidity, the same jump-through tiles and the same collision shapes (ground where the mountain has
// ground, slopes where it has slopes, see-through water and decorations where it has them).
TEST_F(ArtBuildTest, EveryWorldTilesetKeepsTheMountainTileIds) {
  auto collision = [&](const std::string& name) {
    std::vector<std::string> tiles;  // per id: solid, oneWay and the collision polygon, as text
    const nlohmann::json tsj = Json(*out_ / "stages" / "tilesets" / (name + ".tsj"));
    for (const auto& tile : tsj.at("tiles")) {
      std::string what;
      for (const auto& property : tile.at("properties"))
        if (property.at("name") != "name") what += property.at("name").get<std::string>() + "=" + property.at("value").dump() + " ";
      if (tile.contains("objectgroup")) what += tile.at("objectgroup").at("objects").dump();
      tiles.push_back(what);
    }
    return tiles;
  };
  const std::vector<std::string> mountain = collision("mountain");
  ASSERT_GE(mountain.size(), 44u) << "ground, decorations, the dungeon's lava, slopes and jump-through ledges";
  for (const char* world : {"dungeon", "winter"}) {
    const std::vector<std::string> tiles = collision(world);
    ASSERT_EQ(tiles.size(), mountain.size()) << world;
    for (std::size_t id = 0; id < mountain.size(); ++id) EXPECT_EQ(tiles[id], mountain[id]) << world << " tile " << id;
  }
}

}  // namespace
}  // namespace art
