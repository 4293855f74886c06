#pragma once
// The three worlds by their identifier (GameMaster::worldID): the scene each loads, the menu screen the game
// returns to after it, the flag and store entry that unlock it, and the star total the menu sums for it.
#include <span>
#include <string>
#include <string_view>

namespace game::worlds {

inline const std::string kMountain = "Mountain";
inline const std::string kDungeon = "Dungeon";
inline const std::string kWinter = "Winter";

struct World {
  const std::string* id;
  const std::string* scene;      // loaded by name
  int menuPoint;                 // GameMaster::menuPoint on the way back to the menu
  int* unlocked;                 // GameMaster::w2Unlocked / w3Unlocked; null: always open
  const std::string* unlockKey;  // "w2u" / "w3u"; null: always open
  int* stars;                    // GameMaster::toMwStars / toDwStars / toWwStars
  const char* stageMaps;         // the stage maps are this followed by the stage number and ".tmj"
};

// Mountain, Dungeon, Winter, in this order.
std::span<const World> All();
// The world with exactly this identifier, or null.
const World* Find(std::string_view id);
// Whether the world's scene and the map of its stage `stage` are in the content: worlds and stages are built one
// after another, and a menu button must not lead into a world or a stage that is not there yet.
bool StageIsBuilt(const World& world, int stage);
// The name of stage `stage` (its map's "name"), read from the content; empty when it is not built or unnamed.
std::string StageName(const World& world, int stage);

}  // namespace game::worlds
