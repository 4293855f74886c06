#pragma once
// Layers the game looks up by name for its physics queries (the whatIsGround masks are set in content).
#include <string>

namespace game::layers {

inline const std::string kGround = "Ground";  // the hero's wall line, the chest coin's ground test
inline const std::string kBox = "Box";        // the hero's second ground test
// An enemy's solid body, or a flung piece of fire: it stands on ground and boxes and passes through the hero,
// other enemies and every trigger (sensors and harmful parts are children on other layers).
inline const std::string kEnemyBody = "EnemyBody";
// An enemy's stone box, over its whole drawn body: only slingshot stones meet it.
inline const std::string kStoneTarget = "StoneTarget";
inline const std::string kProjectile = "Projectile";

}  // namespace game::layers
