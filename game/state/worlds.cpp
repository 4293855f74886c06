/*
 * Ties each world's scene, menu screen, unlock flag and star total together in one table, and asks
 * the content which stages exist. Find hands out rows of the table in All, and StageName relies on
 * StageIsBuilt before it loads a map.
 */
#include "game/state/worlds.h"

#include <array>

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/loaders/tiled_map.h"
#include "engine/core/api.h"

#include "game/state/game_master.h"
#include "game/state/menu_points.h"
#include "game/state/scene_names.h"
#include "game/state/store_keys.h"

namespace game::worlds {

std::span<const World> All() {
  // Static, so the span and the row pointers from Find stay valid for the rest of the run.
  static const std::array<World, 3> all = {{
      {&kMountain, &scenes::kMountainWorld, menuPoints::kMountainStages, nullptr, nullptr, &GameMaster::toMwStars,
       "stages/mountain-"},
      {&kDungeon, &scenes::kDungeonWorld, menuPoints::kDungeonStages, &GameMaster::w2Unlocked,
       &keys::kWorld2Unlocked, &GameMaster::toDwStars, "stages/dungeon-"},
      {&kWinter, &scenes::kWinterWorld, menuPoints::kWinterStages, &GameMaster::w3Unlocked, &keys::kWorld3Unlocked,
       &GameMaster::toWwStars, "stages/winter-"},
  }};
  return all;
}

const World* Find(std::string_view id) {
  for (const World& w : All())
    if (*w.id == id) return &w;
  return nullptr;
}

bool StageIsBuilt(const World& world, int stage) {
  engine::AssetCache& assets = engine::Assets();
  // Stage 3 of Mountain needs both scenes/MountainWorld.json and stages/mountain-3.tmj.
  return assets.Exists("scenes/" + *world.scene + ".json") &&
         assets.Exists(world.stageMaps + std::to_string(stage) + ".tmj");
}

std::string StageName(const World& world, int stage) {
  // An unbuilt stage gives an empty name without a load being tried.
  if (!StageIsBuilt(world, stage)) return {};
  try {
    return engine::Assets().Get<engine::TiledMapName>(world.stageMaps + std::to_string(stage) + ".tmj")->name;
  } catch (const engine::ContentError&) {
    return {};  // the world's own load reports the fault when the stage is played
  }
}

}  // namespace game::worlds
