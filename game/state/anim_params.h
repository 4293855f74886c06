#pragma once
// Animation parameters the game sets, by the state machine that declares them. Each constant carries its type,
// which the state machine's declaration must match; the same name can mean different things on different
// machines ("pu" is a counter pulse on the HUD and a pickup on a heart), so every constant belongs to its owner.
// A constant passes where a parameter name is wanted:  anim->SetBool(anims::hero::kGround, grounded);
#include <span>
#include <string>

namespace game::anims {

enum class ParamType { Float, Bool, Int, Trigger };

template <ParamType kType>
struct Param {
  static constexpr ParamType type = kType;
  std::string name;
  operator const std::string&() const { return name; }  // NOLINT: a parameter is used by its name
};
using FloatParam = Param<ParamType::Float>;
using BoolParam = Param<ParamType::Bool>;
using IntParam = Param<ParamType::Int>;
using TriggerParam = Param<ParamType::Trigger>;

namespace hero {
inline const FloatParam kSpeed{"Speed"};        // |horizontal movement|
inline const BoolParam kGround{"Ground"};       // grounded
inline const BoolParam kSwimming{"Swimming"};   // in water
inline const IntParam kFlip{"Flip"};            // 1 during the air jump's flip
inline const BoolParam kCpunch{"cpunch"};       // a punch may start
inline const TriggerParam kPunch{"punch"};
inline const TriggerParam kShoot{"shoot"};
}  // namespace hero

namespace hud {
inline const TriggerParam kHeartUp{"hu"};       // hearts 1 to 6: filled
inline const TriggerParam kHeartDown{"hd"};     // hearts 1 to 6: emptied
inline const TriggerParam kFlash{"flash"};      // hit flash
inline const TriggerParam kStarUp{"su"};        // stars 1 to 3: collected
inline const TriggerParam kCounterPulse{"pu"};  // coin and stone counters: picked up
}  // namespace hud

namespace coin {
inline const TriggerParam kPickup{"Pickup"};
}
namespace pickup {  // heart and slingshot pickups
inline const TriggerParam kPickedUp{"pu"};
}
namespace breakableBox {
inline const TriggerParam kPop{"pop"};
inline const TriggerParam kKnock{"knock"};  // a punch: it does not break
}
namespace bouncePad {
inline const TriggerParam kBounce{"Bounce"};
}
namespace fallingBlock {
inline const BoolParam kRattle{"Rattle"};
inline const TriggerParam kDie{"Die"};
inline const TriggerParam kSpawn{"Spawn"};
}  // namespace fallingBlock
namespace fireGun {
inline const TriggerParam kShoot{"Shoot"};
}
namespace shootingEnemy {
inline const BoolParam kShoot{"Shoot"};  // a bool here, unlike the fire gun's trigger
}
namespace helmi {
inline const TriggerParam kDead{"Dead"};
}
namespace lever {
inline const TriggerParam kLever{"lever"};
}
namespace leverDoor {
inline const TriggerParam kActive{"active"};
}

// Main menu screens slide in (names ending in i) and out (ending in o): the main screen, the world selection and
// the stage lists of worlds 1 to 3.
namespace menu {
inline const TriggerParam kMainIn{"Mi"};
inline const TriggerParam kMainOut{"Mo"};
inline const TriggerParam kWorldSelectIn{"WSi"};
inline const TriggerParam kWorldSelectOut{"WSo"};
inline const TriggerParam kWorld1In{"W1i"};
inline const TriggerParam kWorld1Out{"W1o"};
inline const TriggerParam kWorld2In{"W2i"};
inline const TriggerParam kWorld2Out{"W2o"};
inline const TriggerParam kWorld3In{"W3i"};
inline const TriggerParam kWorld3Out{"W3o"};
}  // namespace menu

// Every parameter above with the state machine that declares it, for checks of the animation content.
struct ParamUse {
  const char* machine;       // "Hero", "HUD heart", "Coin", ...
  const std::string* name;
  ParamType type;
};
std::span<const ParamUse> AllParams();

}  // namespace game::anims
