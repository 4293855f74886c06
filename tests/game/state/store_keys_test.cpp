// Stored entry names: the stage score key and the table of fixed entries.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/runtime.h"
#include "game/state/scene_names.h"
#include "game/state/store_keys.h"

namespace {

TEST(StoreKeysTest, StageScoreKeyIsSWorldIndexDashStage) {
  struct Case {
    int buildIndex, stageID;
    const char* key;
  };
  const Case cases[] = {{2, 3, "s2-3"}, {2, 1, "s2-1"}, {3, 14, "s3-14"}, {4, 10, "s4-10"}};
  for (const Case& c : cases) EXPECT_EQ(game::keys::StageScoreKey(c.buildIndex, c.stageID), c.key);
}

TEST(StoreKeysTest, WorldScenesSitAtTheBuildIndicesTheStoredScoresUse) {
  // Scores already on players' devices carry these indices: moving a world scene in the list would orphan them.
  engine::Runtime rt(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "content");
  rt.LoadProject();
  EXPECT_EQ(rt.scenes.BuildIndexOf(game::scenes::kMainMenu), 1);
  EXPECT_EQ(game::keys::StageScoreKey(rt.scenes.BuildIndexOf(game::scenes::kMountainWorld), 3), "s2-3");
  EXPECT_EQ(game::keys::StageScoreKey(rt.scenes.BuildIndexOf(game::scenes::kDungeonWorld), 3), "s3-3");
  EXPECT_EQ(game::keys::StageScoreKey(rt.scenes.BuildIndexOf(game::scenes::kWinterWorld), 3), "s4-3");
}

TEST(StoreKeysTest, FixedEntriesAreExactlyTheOnesPlayersStoresHold) {
  // Stores on players' devices hold these names and types; a renamed key would silently reset progress.
  std::set<std::string> ints, strings;
  for (const auto& e : game::keys::AllEntries()) {
    auto& kind = e.type == game::keys::EntryType::Int ? ints : strings;
    EXPECT_TRUE(kind.insert(*e.key).second) << *e.key << " listed twice";
  }
  EXPECT_EQ(ints, (std::set<std::string>{"SoundOn", "MusicOn", "totCo", "totAm", "mH", "mA", "cH", "w2u", "w3u",
                                         "lplyd", "revc", "rtd", "BU", "cScene", "gcg",
                                         "JumpAssist"}));
  EXPECT_EQ(strings, (std::set<std::string>{"LCO"}));
}

}  // namespace
