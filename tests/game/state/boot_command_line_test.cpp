// The game from its command line: the splash scene's "GameMaster" boots, repairs and reports, launch after launch.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/engine/store/store_test_files.h"

namespace {

// Runs the game binary with `args`; returns its exit code and puts its standard output in `out`.
int RunGame(const std::string& args, std::string* out = nullptr) {
  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(POKKO_BINARY) + "' " + args +
                        " 2>/dev/null";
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

  ASSERT_EQ(RunGame("--headless --frames 3 " + dataDir), 0);
  std::ifstream in(data.Path() / "analytics.jsonl");
  std::vector<std::string> values;
  for (std::string line; std::getline(in, line);) {
    auto event = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(event["event"], "GameStarted");
    values.push_back(event["values"].dump());
  }
  EXPECT_EQ(values, (std::vector<std::string>{
                        R"({"Levels Played":0,"Nr of Sessions":0,"Max Hp":0,"Max Ammo":0,"Total Coins":0})",
                        R"({"Levels Played":0,"Nr of Sessions":0,"Max Hp":3,"Max Ammo":5,"Total Coins":0})",
                    }));
}

}  // namespace
