// What a player must be able to tell apart, measured on the pixels the art build makes: a pit's dark void, the
// Dungeon's floors against its walls, and the hero under each world's water. Contrast is the ratio of relative
// luminances (L1 + 0.05) / (L2 + 0.05) of the mean colours, the measure screens are judged by; each test prints
// its figures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "art_build.h"

namespace art {
namespace {

class ReadabilityTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    out_ = new std::string(::testing::TempDir() + "pokko_readability_" + std::to_string(::getpid()));
    result_ = new ArtBuild::Result(ArtBuild::Run(POKKO_ART_DATA_DIR, *out_));
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*out_);
    delete result_;
    delete out_;
  }

  static double Channel(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  static double Luminance(Rgba p) { return 0.2126 * Channel(p.r) + 0.7152 * Channel(p.g) + 0.0722 * Channel(p.b); }
  static double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }
  // The mean luminance of an image's opaque pixels.
  static double MeanLuminance(const Image& image) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (image.At(x, y).a == 255) {
          sum += Luminance(image.At(x, y));
          ++n;
        }
    return n ? sum / n : 0;
  }
  static const Tileset& Tiles(const std::string& name) { return result_->tilesets.at(name); }
  static Image Tile(const Tileset& t, const std::string& tile) {
    for (size_t id = 0; id < t.tileNames.size(); ++id)
      if (t.tileNames[id] == tile)
        return t.image.Cropped(static_cast<int>(id) % t.columns * 16, static_cast<int>(id) / t.columns * 16, 16, 16);
    ADD_FAILURE() << t.name << " has no tile " << tile;
    return Image(16, 16);
  }
  static const Image& Picture(const std::string& sheet, const std::string& frame = "main") {
    return result_->sheets.at(sheet).Get(frame).image;
  }
  // A world's backdrop as the camera shows it: the near layer over the far one over the sky.
  static Image Backdrop(const std::string& world) {
    Image out = Picture("bg_" + world + "_sky");
    out.Draw(Picture("bg_" + world + "_far"), 0, 0);
    out.Draw(Picture("bg_" + world + "_near"), 0, 0);
    return out;
  }

  static std::string* out_;
  static ArtBuild::Result* result_;
};

std::string* ReadabilityTest::out_ = nullptr;
ArtBuild::Result* ReadabilityTest::result_ = nullptr;

TEST_F(ReadabilityTest, EveryDarkBackTileIsDark) {
  int dark = 0;
  for (const char* world : {"mountain_back", "dungeon_back", "winter_back"}) {
    const Tileset& t = Tiles(world);
    for (size_t id = 0; id < t.tileNames.size(); ++id) {
      if (!t.dark[id]) continue;
      ++dark;
      const double l = MeanLuminance(Tile(t, t.tileNames[id]));
      std::printf("%s %s: mean luminance %.3f\n", world, t.tileNames[id].c_str(), l);
      EXPECT_LE(l, 0.06) << world << " " << t.tileNames[id] << " is marked dark";
    }
    EXPECT_FALSE(t.dark[0]) << world << ": the cave wall is a wall, not a void";
  }
  EXPECT_EQ(dark, 6) << "each world's shaft and deep dark";
}

// The Dungeon's ground (its slabs and the masonry under them) against the walls behind: the halls' backdrop and
// the back wall of its low vaults and tunnels.
TEST_F(ReadabilityTest, TheDungeonsFloorsStandOutFromItsWalls) {
  const Tileset& d = Tiles("dungeon");
  const double floor = (MeanLuminance(Tile(d, "floor_top")) + MeanLuminance(Tile(d, "wall_fill"))) / 2;
  const double hall = MeanLuminance(Backdrop("dungeon"));
  const double vault = MeanLuminance(Tile(Tiles("dungeon_back"), "cave_wall"));
  std::printf("dungeon floor %.3f, hall walls %.3f (contrast %.2f:1), vault walls %.3f (contrast %.2f:1)\n", floor, hall,
              Contrast(floor, hall), vault, Contrast(floor, vault));
  EXPECT_GE(Contrast(floor, hall), 3.0);
  EXPECT_GE(Contrast(floor, vault), 3.0);
}

// The hero swimming under each world's deep water, against that water over the world's backdrop: enough of him
// stands out at 3:1 from the water around him to show where he is and which way he faces (about his outline's
// share: his dark outline in light water, his fur in dark water).
TEST_F(ReadabilityTest, TheHeroStaysVisibleUnderEveryWorldsWater) {
  constexpr double kShown = 0.3;  // of his pixels
  const Image& hero = Picture("hero", "swim_1");
  for (const std::string world : {"mountain", "dungeon", "winter"}) {
    const Image water = Tile(Tiles(world), "water_deep");
    Image drowned = Backdrop(world);
    for (int y = 0; y < drowned.Height(); ++y)
      for (int x = 0; x < drowned.Width(); ++x) drowned.Blend(x, y, water.At(x % 16, y % 16));
    const double around = MeanLuminance(drowned);
    int pixels = 0, shown = 0;
    for (int y = 0; y < hero.Height(); ++y)
      for (int x = 0; x < hero.Width(); ++x) {
        if (hero.At(x, y).a != 255) continue;
        Image pixel(1, 1, hero.At(x, y));
        pixel.Blend(0, 0, water.At(x % 16, y % 16));
        ++pixels;
        shown += Contrast(Luminance(pixel.At(0, 0)), around) >= 3.0;
      }
    const double share = pixels ? static_cast<double>(shown) / pixels : 0;
    std::printf("%s water (luminance %.3f around him): %.0f %% of the hero stands out at 3:1\n", world.c_str(), around,
                share * 100);
    EXPECT_GE(share, kShown) << world;
  }
}

}  // namespace
}  // namespace art
