// Runs of the game binary: a replay means the same in the window as headless (every frame of a replay is one
// recorded frame of game time, however fast the window's frames come, so the same run ends in the same picture),
// and each launch keeps its log in the data folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/engine/store/store_test_files.h"

namespace {

using engine::store_testing::TempFolder;

// The share of the headless picture's pixels that differ from the window's picture sampled at the same places
// (the window shows the game scaled up; only text, drawn sharp at the window's size, may differ a little).
double DifferingShare(const std::string& headlessFile, const std::string& windowFile) {
  SDL_Surface* a = IMG_Load(headlessFile.c_str());
  SDL_Surface* b = IMG_Load(windowFile.c_str());
  double share = 1;
  if (a && b) {
    SDL_Surface* ha = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* wb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    long differ = 0;
    for (int y = 0; y < ha->h; ++y)
      for (int x = 0; x < ha->w; ++x) {
        const auto* pa = static_cast<const Uint32*>(ha->pixels) + y * (ha->pitch / 4) + x;
        const int wx = x * wb->w / ha->w, wy = y * wb->h / ha->h;
        const auto* pb = static_cast<const Uint32*>(wb->pixels) + wy * (wb->pitch / 4) + wx;
        differ += *pa != *pb;
      }
    share = static_cast<double>(differ) / (ha->w * ha->h);
    SDL_FreeSurface(ha);
    SDL_FreeSurface(wb);
  }
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  return share;
}

int RunPokko(const std::string& args) {
  const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(POKKO_BINARY) + "' " +
                              args + " >/dev/null 2>&1";
  return std::system(command.c_str());
}

TEST(GameRunTest, TheWindowShowsTheSameRunAsAHeadlessPlay) {
  TempFolder data;
  const std::string replay = std::string(POKKO_TEST_SOURCE_DIR) + "/tests/replays/Mountain-1-first-star.replay";
  const std::string common = "--stage Mountain:1 --replay '" + replay + "' --at 9.5 --data-dir '" + data.Path().string();
  ASSERT_EQ(RunPokko("--headless " + common + "/h' --screenshot '" + (data / "headless.png").string() + "'"), 0);
  ASSERT_EQ(RunPokko(common + "/w' --frames 575 --screenshot '" + (data / "window.png").string() + "'"), 0);
  EXPECT_LT(DifferingShare((data / "headless.png").string(), (data / "window.png").string()), 0.01)
      << "the replay played differently in the window";
}

// The log of each launch lands in the data folder, where a player who started the game from an icon finds it.
TEST(GameRunTest, EachLaunchLeavesItsLogInTheDataFolder) {
  TempFolder data;
  const std::string args = "--headless --stage Mountain:1 --frames 3 --data-dir '" + data.Path().string() + "'";
  ASSERT_EQ(RunPokko(args), 0);
  ASSERT_EQ(RunPokko(args), 0);
  for (const char* name : {"pokko.log", "pokko.1.log"}) {
    const std::string text = engine::store_testing::ReadFileBytes(data / name);
    EXPECT_NE(text.find("Loaded Score for s2-10"), std::string::npos) << name << ":\n" << text;
  }
}

}  // namespace
