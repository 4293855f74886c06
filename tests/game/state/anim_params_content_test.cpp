// The animation content declares every parameter the game sets on it, with the type the game sets it as.
#include <gtest/gtest.h>

#include <map>

#include "engine/content/asset_cache.h"
#include "engine/render/animator_controller.h"
#include "game/register_all.h"
#include "game/state/anim_params.h"

namespace {

// Compares the game's own list of animator parameters with what the controller files declare. Each
// entry of AllParams names a machine, which the table in the test turns into one or more files;
// each file that exists is loaded through the cache and searched for the parameter by name.
// EngineType translates the game's type into the engine's, so that the two can be compared.
engine::AnimatorParameterType EngineType(game::anims::ParamType t) {
  switch (t) {
    case game::anims::ParamType::Float: return engine::AnimatorParameterType::Float;
    case game::anims::ParamType::Bool: return engine::AnimatorParameterType::Bool;
    case game::anims::ParamType::Int: return engine::AnimatorParameterType::Int;
    case game::anims::ParamType::Trigger: return engine::AnimatorParameterType::Trigger;
  }
  return engine::AnimatorParameterType::Float;
}

TEST(AnimParamsContentTest, ControllersDeclareTheGamesParametersWithTheirTypes) {
  // Which controllers belong to which state machine. A machine whose controller is not made yet is skipped.
  const std::multimap<std::string, std::string> controllers = {
      {"Hero", "animators/hero.json"},
      {"HUD heart", "animators/hud_heart.json"},
      {"HUD hit flash", "animators/hud_flash.json"},
      {"HUD star", "animators/hud_star.json"},
      {"HUD counter", "animators/hud_counter.json"},
      {"Coin", "animators/coin.json"},
      {"Pickup", "animators/heart_pickup.json"},
      {"Pickup", "animators/stone_bag.json"},
      {"Breakable box", "animators/wood_box.json"},
      {"Bounce pad", "animators/bounce_pad.json"},
      {"Falling block", "animators/falling_block.json"},
      {"Fire gun", "animators/fire_gun.json"},
      {"Shooting enemy", "animators/shooting_enemy.json"},
      {"Helmi", "animators/helmi.json"},
      {"Shooting enemy", "animators/helmi.json"},
      {"Lever", "animators/lever.json"},
      {"Lever door", "animators/door.json"},
      {"Main menu", "animators/main_menu.json"},
  };
  game::RegisterAll();  // clips switch components by their type names
  engine::AssetCache cache(POKKO_TEST_CONTENT_DIR);
  int checked = 0;
  for (const auto& use : game::anims::AllParams()) {
    // One machine can have several controllers: a "Shooting enemy" parameter must be in both
    // shooting_enemy.json and helmi.json. A machine missing from the table gives an empty range,
    // which fails here while the loop below does nothing.
    auto [from, to] = controllers.equal_range(use.machine);
    EXPECT_NE(from, to) << use.machine << " has no controller listed here";
    for (auto it = from; it != to; ++it) {
      if (!cache.Exists(it->second)) continue;
      const auto* controller = cache.Get<engine::AnimatorController>(it->second);
      int index = controller->FindParameter(*use.name);
      // Stops the test at once, because a negative index must not reach parameters[index]; a wrong
      // type only fails and lets the check go on.
      ASSERT_GE(index, 0) << it->second << " does not declare \"" << *use.name << '"';
      EXPECT_EQ(controller->parameters[index].type, EngineType(use.type)) << it->second << " \"" << *use.name << '"';
      ++checked;
    }
  }
  // Files that don't exist are skipped silently, so without this a wrong content folder would pass
  // with nothing compared.
  EXPECT_GT(checked, 0) << "no animation content found in " << POKKO_TEST_CONTENT_DIR;
}

}  // namespace
