// Sprite sheets and their frames: frame data without any renderer, errors that name the file and the frame, and
// every sheet of the game's content loading whole.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a content folder with one real picture. The tests write only the JSON beside it,
// so what they expect depends on the sheet text and the known size and colour of the picture.
class SpriteSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests run in parallel processes: each gets a folder of its own.
    root = fs::path(::testing::TempDir()) /
           ("pokko_sheets-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder must exist before the picture is saved, as saving does not create it.
    fs::create_directories(root / "sprites");
    // A 32x16 picture.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    // A failed assertion here stops SetUp, and gtest then skips the test body, so no test runs
    // without its picture.
    ASSERT_EQ(IMG_SavePNG(s, (root / "sprites/sheet.png").c_str()), 0);
    SDL_FreeSurface(s);
  }
  // Replaces the sheet's former text. The stream is a temporary, so the file is flushed and closed
  // when the statement ends and can be read right after.
  void Write(const std::string& text) { std::ofstream(root / "sprites/sheet.json") << text; }

  fs::path root;
};

TEST_F(SpriteSheetTest, FramesLoadWithoutARenderer) {
  Write(R"({"image": "sheet.png", "pixelsPerUnit": 16, "frames": {
      "idle_0": {"x": 0, "y": 0, "w": 16, "h": 8, "pivot": [0.5, 0]},
      "panel": {"x": 16, "y": 0, "w": 16, "h": 16, "slice": [3, 4, 5, 6]}}})");
  // Only the content folder is handed over; no window or renderer exists in this test, so the
  // sizes and pixels below must come from the picture's data alone.
  engine::AssetCache cache(root);
  const auto* idle = cache.Get<engine::Sprite>("sprites/sheet.json#idle_0");
  EXPECT_EQ(idle->rect, (engine::Rect{0, 0, 16, 8}));
  EXPECT_EQ(idle->pivot, (engine::Vec2{0.5f, 0}));
  // At 16 pixels per unit, 16 by 8 pixels make 1 by 0.5 units.
  EXPECT_EQ(idle->SizeInUnits(), (engine::Vec2{1, 0.5f}));
  EXPECT_EQ(idle->texture->width(), 32);
  // Pixels are packed as red, green, blue, alpha from the highest byte down: 10, 20, 30, 255 gives
  // 0A 14 1E FF.
  EXPECT_EQ(idle->texture->PixelAt(1, 1), 0x0A141EFFu);
  EXPECT_FALSE(idle->hasSlice);
  const auto* panel = cache.Get<engine::Sprite>("sprites/sheet.json#panel");
  EXPECT_EQ(panel->pivot, (engine::Vec2{0.5f, 0.5f}));  // centre when absent
  EXPECT_TRUE(panel->hasSlice);
  EXPECT_EQ(panel->slice[3], 6);
  EXPECT_EQ(panel->texture, idle->texture);  // one picture per sheet
}

TEST_F(SpriteSheetTest, ErrorsNameTheFileAndTheFrame) {
  struct Case {
    const char* name;
    std::string sheet;
    std::string sprite;
    // Every one of these pieces must appear somewhere in the error message; their order is not
    // checked.
    std::vector<std::string> mentions;
  };
  // Kept without its outer braces; the cases that need a valid sheet put them around it.
  const std::string ok = R"("image": "sheet.png", "frames": {"a": {"x": 0, "y": 0, "w": 4, "h": 4}})";
  // The numbers sit just past a limit: a frame at x 30 with width 4 ends at 34 in a picture 32
  // wide, and slice borders of 3 and 3 need 6 pixels of a frame 4 wide. 1e39 fits a double but not
  // a float, while 1e999 fits neither. The misspelt key also leaves "w" out, yet the message must
  // name the unknown key.
  const Case cases[] = {
      {"missing size", R"({"image": "sheet.png", "frames": {"idle_0": {"x": 0, "y": 0, "h": 4}}})", "#idle_0",
       {"sprites/sheet.json", "frame \"idle_0\"", "missing \"w\""}},
      {"outside the picture", R"({"image": "sheet.png", "frames": {"run_2": {"x": 30, "y": 0, "w": 4, "h": 4}}})",
       "#run_2", {"sprites/sheet.json", "frame \"run_2\"", "outside the picture (32x16)"}},
      {"bad pivot", R"({"image": "sheet.png", "frames": {"jump": {"x": 0, "y": 0, "w": 4, "h": 4, "pivot": [1]}}})",
       "#jump", {"sprites/sheet.json", "frame \"jump\".pivot"}},
      {"misspelt key", R"({"image": "sheet.png", "frames": {"fall": {"x": 0, "y": 0, "wdth": 4, "h": 4}}})", "#fall",
       {"frame \"fall\"", "unknown key \"wdth\""}},
      {"slice wider than the frame",
       R"({"image": "sheet.png", "frames": {"box": {"x": 0, "y": 0, "w": 4, "h": 4, "slice": [3, 0, 3, 0]}}})", "#box",
       {"frame \"box\".slice", "wider"}},
      {"missing picture", R"({"image": "nothing.png", "frames": {}})", "#a",
       {"sprites/sheet.json", "image", "sprites/nothing.png"}},
      {"broken JSON", R"({"image": "sheet.png", "frames": {)", "#a", {"sprites/sheet.json", "not valid JSON"}},
      {"number too large for a double", R"({"image": "sheet.png", "pixelsPerUnit": 1e999, "frames": {}})", "#a",
       {"sprites/sheet.json", "line 1", "not valid JSON"}},
      {"number too large for a float", R"({"image": "sheet.png", "frames": {"a": {"x": 0, "y": 0, "w": 4, "h": 4,
       "pivot": [1e39, 0]}}})", "#a", {"sprites/sheet.json", "frame \"a\".pivot", "too large"}},
      {"no such frame", "{" + ok + "}", "#run_9", {"sprites/sheet.json", "frame \"run_9\"", "no such frame"}},
      {"no frame name", "{" + ok + "}", "", {"sheet.json#frame"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.sheet);
    // A new cache for each case, so nothing kept from the previous sheet under the same path can
    // answer.
    engine::AssetCache cache(root);
    try {
      cache.Get<engine::Sprite>("sprites/sheet.json" + c.sprite);
      // Reached only when the load did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
      for (const auto& m : c.mentions) EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
    }
  }
}

TEST(GameSpriteSheets, EveryFrameOfEverySheetLoads) {
  engine::AssetCache cache(POKKO_TEST_SOURCE_DIR "/content");
  int sheets = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(POKKO_TEST_SOURCE_DIR) / "content/sprites")) {
    // The sheets' pictures may lie in the same folder; only the JSON files are sheets.
    if (entry.path().extension() != ".json") continue;
    std::string path = "sprites/" + entry.path().filename().string();
    const auto* sheet = cache.Get<engine::SpriteSheet>(path);
    EXPECT_FALSE(sheet->frames.empty()) << path;
    // Each frame is asked for again by its full "sheet#frame" path, so the lookup by name must
    // lead to the same rectangle as the sheet's own list.
    for (const auto& [name, frame] : sheet->frames)
      EXPECT_EQ(cache.Get<engine::Sprite>(path + "#" + name)->rect, frame.rect) << path << "#" << name;
    ++sheets;
  }
  // Without this, a folder with no sheets would pass with nothing checked.
  EXPECT_GT(sheets, 0);
}

}  // namespace
