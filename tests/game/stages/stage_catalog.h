#pragma once
// Every stage the worlds hold and every committed three-star run, found in the content and in tests/replays, so
// the stage check and the run table pick up a new stage or run as soon as its file is there.
//   for (const StageEntry& s : WiredStages()) ...       // world, stage number, map, from each world scene
//   for (const StageEntry& s : ThreeStarRuns()) ...      // tests/replays/<World>-<N>-three-stars.replay
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "game/state/worlds.h"

namespace game_test {

struct StageEntry {
  std::string world;   // "Mountain"
  int stage = 0;       // 1 to 14
  std::string file;    // the map (content path) or the run (path in the source tree, "tests/replays/...")

  std::string Name() const { return world + std::to_string(stage); }
  bool operator<(const StageEntry& o) const { return world != o.world ? world < o.world : stage < o.stage; }
};

inline void PrintTo(const StageEntry& s, std::ostream* os) { *os << s.world << " " << s.stage << " (" << s.file << ")"; }

inline std::filesystem::path SourceDir() { return POKKO_TEST_SOURCE_DIR; }
inline std::filesystem::path ReplayDir() { return SourceDir() / "tests" / "replays"; }

inline nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return nlohmann::json();
  return nlohmann::json::parse(in, nullptr, false);
}

// The stages each world scene lists in its stage loader, with the map of each stage's TiledMap.
inline std::vector<StageEntry> WiredStages() {
  std::vector<StageEntry> found;
  for (const game::worlds::World& world : game::worlds::All()) {
    const nlohmann::json scene = ReadJsonFile(SourceDir() / "content" / "scenes" / (*world.scene + ".json"));
    if (!scene.is_object() || !scene.contains("objects")) continue;
    auto objectNamed = [&](const std::string& name) -> const nlohmann::json* {
      for (const auto& o : scene.at("objects"))
        if (o.value("name", "") == name) return &o;
      return nullptr;
    };
    const nlohmann::json* loader = objectNamed("StageLoader");
    if (!loader) continue;
    for (const auto& c : loader->value("components", nlohmann::json::array())) {
      if (c.value("type", "") != "StageLoader") continue;
      const nlohmann::json stages = c.value("stages", nlohmann::json::array());
      for (size_t n = 1; n < stages.size(); ++n) {
        if (!stages[n].is_string()) continue;
        std::string map;
        if (const nlohmann::json* stage = objectNamed(stages[n].get<std::string>()))
          for (const auto& sc : stage->value("components", nlohmann::json::array()))
            if (sc.value("type", "") == "TiledMap") map = sc.value("map", "");
        found.push_back({*world.id, static_cast<int>(n), map});
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// tests/replays/<World>-<N>-three-stars.replay for every world of the game.
inline std::vector<StageEntry> ThreeStarRuns() {
  std::vector<StageEntry> found;
  const std::regex name(R"(([A-Za-z]+)-([0-9]+)-three-stars\.replay)");
  for (const auto& entry : std::filesystem::directory_iterator(ReplayDir())) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (!std::regex_match(file, m, name) || !game::worlds::Find(m[1].str())) continue;
    found.push_back({m[1].str(), std::stoi(m[2].str()), "tests/replays/" + file});
  }
  std::sort(found.begin(), found.end());
  return found;
}

inline std::string EntryName(const ::testing::TestParamInfo<StageEntry>& info) { return info.param.Name(); }

}  // namespace game_test
