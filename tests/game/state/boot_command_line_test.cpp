// The game from its command line: the splash scene's "GameMaster" boots, repairs and reports, launch after launch.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_files.h"

namespace {

// Runs the game binary with `args`; returns its exit code and puts its standard output in `out`.
// A run that has not ended after 60 s is stopped and reads as exit code 124.
int RunGame(const std::string& args, std::string* out = nullptr) {
  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" + std::string(POKKO_BINARY) +
                        "' " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  int status = pclose(pipe);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BootCommandLineTest, FirstAndSecondLaunchFromTheSplash) {
  engine::store_testing::TempFolder data;
  const std::string dataDir = "--data-dir '" + data.Path().string() + "'";
  ASSERT_EQ(RunGame("--headless --frames 3 " + dataDir), 0);
  std::string store;
  ASSERT_EQ(RunGame("--dump-store " + dataDir, &store), 0);
  EXPECT_EQ(store, "cH\t3\nmA\t5\nmH\t3\n") << "boot writes its repairs and nothing else";

  EXPECT_FALSE(std::filesystem::exists(data.Path() / "analytics.jsonl"))
      << "no event leaves the game before the player has answered the privacy question";

  // The player answered (consent given) and reached the menu: the next launch's event goes out once the answer
  // is replayed, 0.8 s in.
  {
    auto answered = engine::SqliteStore::Open(data.Path() / "store.db");
    answered->SetInt("gcg", 0);
    answered->SetInt("BU", 1);
  }
  ASSERT_EQ(RunGame("--headless --frames 60 " + dataDir), 0);
  std::ifstream in(data.Path() / "analytics.jsonl");
  std::vector<std::string> values;
  for (std::string line; std::getline(in, line);) {
    auto event = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(event["event"], "GameStarted");
    values.push_back(event["values"].dump());
  }
  EXPECT_EQ(values, (std::vector<std::string>{
                        R"({"Levels Played":0,"Nr of Sessions":1,"Max Hp":3,"Max Ammo":5,"Total Coins":0})",
                    }));
}

TEST(BootCommandLineTest, AHeadlessReplayEndsAtItsEndLineUnlessAScreenshotIsStillToCome) {
  engine::store_testing::TempFolder data;
  const std::string replay = (data.Path() / "short.replay").string();
  std::ofstream(replay) << "10 Right press\n20 Right release\n30 end\n";
  const std::string args = "--headless --data-dir '" + data.Path().string() + "' --replay '" + replay + "'";
  EXPECT_EQ(RunGame(args), 0);
  // The picture at 2 s comes well after the replay's end: the run goes on to take it.
  const std::string shot = (data.Path() / "late.png").string();
  EXPECT_EQ(RunGame(args + " --screenshot '" + shot + "' --at 2"), 0);
  EXPECT_TRUE(std::ifstream(shot).good());
}

}  // namespace
