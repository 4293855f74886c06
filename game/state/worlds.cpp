#include "game/state/worlds.h"

#include <array>

#include "game/state/game_master.h"
#include "game/state/menu_points.h"
#include "game/state/scene_names.h"
#include "game/state/store_keys.h"

namespace game::worlds {

std::span<const World> All() {
  static const std::array<World, 3> all = {{
      {&kMountain, &scenes::kMountainWorld, menuPoints::kMountainStages, nullptr, nullptr, &GameMaster::toMwStars},
      {&kDungeon, &scenes::kDungeonWorld, menuPoints::kDungeonStages, &GameMaster::w2Unlocked,
       &keys::kWorld2Unlocked, &GameMaster::toDwStars},
      {&kWinter, &scenes::kWinterWorld, menuPoints::kWinterStages, &GameMaster::w3Unlocked, &keys::kWorld3Unlocked,
       &GameMaster::toWwStars},
  }};
  return all;
}

const World* Find(std::string_view id) {
  for (const World& w : All())
    if (*w.id == id) return &w;
  return nullptr;
}

}  // namespace game::worlds
