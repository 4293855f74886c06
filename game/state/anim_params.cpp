/*
 * Lists the animation parameters together with the state machines that declare them, so that
 * animation content can be checked against one table.
 */
#include "game/state/anim_params.h"

#include <vector>

namespace game::anims {

namespace {
// The type is deduced from the constant itself, so an entry cannot disagree with it. The entry
// keeps a pointer to the name, so the argument must outlive the table; a temporary would leave it
// dangling.
template <ParamType kType>
ParamUse Use(const char* machine, const Param<kType>& p) {
  return {machine, &p.name, kType};
}
}  // namespace

// The table is built on the first call and reused afterwards. It is kept by hand: a new constant
// is missing from the checks until it gets a line here.
std::span<const ParamUse> AllParams() {
  static const std::vector<ParamUse> all = {
      Use("Hero", hero::kSpeed),
      Use("Hero", hero::kGround),
      Use("Hero", hero::kSwimming),
      Use("Hero", hero::kFlip),
      Use("Hero", hero::kCpunch),
      Use("Hero", hero::kPunch),
      Use("Hero", hero::kShoot),
      Use("HUD heart", hud::kHeartUp),
      Use("HUD heart", hud::kHeartDown),
      Use("HUD hit flash", hud::kFlash),
      Use("HUD star", hud::kStarUp),
      Use("HUD counter", hud::kCounterPulse),
      Use("Coin", coin::kPickup),
      Use("Pickup", pickup::kPickedUp),
      Use("Breakable box", breakableBox::kPop),
      Use("Bounce pad", bouncePad::kBounce),
      Use("Falling block", fallingBlock::kRattle),
      Use("Falling block", fallingBlock::kDie),
      Use("Falling block", fallingBlock::kSpawn),
      Use("Fire gun", fireGun::kShoot),
      Use("Shooting enemy", shootingEnemy::kShoot),
      Use("Helmi", helmi::kDead),
      Use("Lever", lever::kLever),
      Use("Lever door", leverDoor::kActive),
      Use("Main menu", menu::kMainIn),
      Use("Main menu", menu::kMainOut),
      Use("Main menu", menu::kWorldSelectIn),
      Use("Main menu", menu::kWorldSelectOut),
      Use("Main menu", menu::kWorld1In),
      Use("Main menu", menu::kWorld1Out),
      Use("Main menu", menu::kWorld2In),
      Use("Main menu", menu::kWorld2Out),
      Use("Main menu", menu::kWorld3In),
      Use("Main menu", menu::kWorld3Out),
  };
  // The span stays valid after the return because the vector is static and never changes.
  return all;
}

}  // namespace game::anims
