// The names code and content share: worlds by identifier, and the animation parameters per state machine.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/runtime.h"
#include "game/state/anim_params.h"
#include "game/state/game_master.h"
#include "game/state/worlds.h"

namespace {

// Find compares the whole identifier, case included. The misses differ from a real one by a small
// letter or a trailing space, are empty, or give the scene's name in place of the world's.
TEST(WorldsTest, FoundByExactIdentifierOnly) {
  struct Case {
    const char* id;
    const char* scene;  // null: no such world
    int menuPoint;
  };
  const Case cases[] = {{"Mountain", "MountainWorld", 3}, {"Dungeon", "DungeonWorld", 4}, {"Winter", "WinterWorld", 5},
                        {"mountain", nullptr, 0},         {"Winter ", nullptr, 0},        {"", nullptr, 0},
                        {"MountainWorld", nullptr, 0}};
  for (const Case& c : cases) {
    const game::worlds::World* w = game::worlds::Find(c.id);
    // A null scene marks an expected miss; the continue keeps the null w from being dereferenced
    // below.
    if (!c.scene) {
      EXPECT_EQ(w, nullptr) << '"' << c.id << '"';
      continue;
    }
    ASSERT_NE(w, nullptr) << c.id;
    EXPECT_EQ(*w->scene, c.scene);
    EXPECT_EQ(w->menuPoint, c.menuPoint);
  }
}

// Worlds hold pointers to GameMaster's statics, so a write through the world must show up there.
// Statics outlive the test, hence a reset at both ends.
TEST(WorldsTest, UnlockFlagsAndStarTotalsAreTheGameMastersOwn) {
  game::GameMaster::ResetStatics();
  const auto& mountain = *game::worlds::Find("Mountain");
  const auto& dungeon = *game::worlds::Find("Dungeon");
  const auto& winter = *game::worlds::Find("Winter");
  // Null pointers stand for "no lock", so code must check them before dereferencing.
  EXPECT_EQ(mountain.unlocked, nullptr) << "the first world is always open";
  EXPECT_EQ(mountain.unlockKey, nullptr);
  *dungeon.unlocked = 1;
  *winter.stars = 7;
  EXPECT_EQ(game::GameMaster::w2Unlocked, 1);
  EXPECT_EQ(game::GameMaster::w3Unlocked, 0);
  EXPECT_EQ(game::GameMaster::toWwStars, 7);
  EXPECT_EQ(*dungeon.unlockKey, "w2u");
  EXPECT_EQ(*winter.unlockKey, "w3u");
  game::GameMaster::ResetStatics();
}

TEST(WorldsTest, EveryWorldSceneIsInTheSceneList) {
  engine::Runtime rt(std::filesystem::path(POKKO_TEST_SOURCE_DIR) / "content");
  rt.LoadProject();
  for (const auto& w : game::worlds::All()) EXPECT_GE(rt.scenes.BuildIndexOf(*w.scene), 0) << *w.scene;
}

TEST(AnimParamsTest, AStateMachineNeverHasOneNameWithTwoTypes) {
  std::map<std::pair<std::string, std::string>, game::anims::ParamType> declared;
  for (const auto& use : game::anims::AllParams()) {
    // The key is machine plus name, and emplace keeps the first entry. A repeat therefore fails
    // even when both types agree.
    auto [it, fresh] = declared.emplace(std::make_pair(std::string(use.machine), *use.name), use.type);
    EXPECT_TRUE(fresh) << use.machine << " lists \"" << *use.name << "\" twice";
  }
}

}  // namespace
