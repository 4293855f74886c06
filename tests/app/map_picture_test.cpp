// The whole-stage picture for designers: `--map-picture` writes one PNG of the full map at the game's scale, drawn
// view by view to its far corners, and asks for the stage it draws.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/store/store_test_files.h"

namespace {

using engine::store_testing::TempFolder;

int RunPokko(const std::string& args) {
  const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(POKKO_BINARY) + "' " +
                              args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Uint32 Pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

TEST(MapPictureTest, DrawsTheWholeStageAtTheGamesScale) {
  TempFolder data;
  const std::string file = (data / "m2.png").string();
  ASSERT_EQ(RunPokko("--stage Mountain:2 --map-picture '" + file + "' --data-dir '" + data.Path().string() + "'"), 0);

  std::ifstream mapFile(std::string(POKKO_TEST_SOURCE_DIR) + "/content/stages/mountain-2.tmj");
  const nlohmann::json map = nlohmann::json::parse(mapFile);
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << file;
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(picture, nullptr);
  constexpr int kPixelsPerTile = 32;  // the game draws a 16-pixel tile two screen pixels wide
  EXPECT_EQ(picture->w, map.at("width").get<int>() * kPixelsPerTile);
  EXPECT_EQ(picture->h, map.at("height").get<int>() * kPixelsPerTile);

  // Sky at the top, ground along the bottom, out to the far corner: every view was drawn, not just the first.
  const Uint32 sky = Pixel(picture, 40, 4);
  for (int x : {40, picture->w / 2, picture->w - 40}) {
    EXPECT_NE(Pixel(picture, x, picture->h - 4), sky) << "no ground at x " << x;
    EXPECT_NE(Pixel(picture, x, picture->h - 4) >> 24, 0u) << "nothing drawn at x " << x;
  }
  SDL_FreeSurface(picture);
}

TEST(MapPictureTest, NeedsTheStageItDraws) {
  TempFolder data;
  EXPECT_EQ(RunPokko("--map-picture '" + (data / "x.png").string() + "' --data-dir '" + data.Path().string() + "'"), 2);
  EXPECT_FALSE(std::filesystem::exists(data / "x.png"));
}

}  // namespace
