#pragma once
// Tags compared when colliders meet: exact, case-sensitive equality with the other object's tag.
#include <string>

namespace game::tags {

inline const std::string kPlayer = "Player";        // the hero's body
inline const std::string kGround = "Ground";        // solid ground and walls
inline const std::string kBox = "Box";              // breakable boxes
inline const std::string kPlayHit = "PlayHit";      // the hero's attacking hit zone
inline const std::string kProjectile = "projectile";  // slingshot stones
inline const std::string kKillBox = "KillBox";      // the stomp zone on top of an enemy
inline const std::string kEnemy = "Enemy";          // an enemy's harmful body
inline const std::string kFallZone = "FallZone";    // zones below a stage
inline const std::string kExit = "Exit";            // the stage exit
inline const std::string kSpawn1 = "Spawn1";        // checkpoint spawn markers
inline const std::string kWater = "Water";          // water volumes
inline const std::string kBounce = "Bounce";        // bounce pads
inline const std::string kVent = "Vent";            // vent air streams (the parent carries VentScript)
inline const std::string kCoin = "Coin";            // coins

}  // namespace game::tags
