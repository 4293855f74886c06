#pragma once
// Methods called by name after a delay (engine::Invoke / InvokeRepeating): each must match the name its type
// registers with t.Method(...).
#include <string>

namespace game::calls {

inline const std::string kBootUpCache = "BootUpCache";  // AdMaster, 0.8 s after the scheduler starts
inline const std::string kDisableCoin = "DisableCoin";  // CoinCollect, 1.4 s after pickup
inline const std::string kFire = "Fire";                // FireDispenser and FireGun, repeating every `delay`

}  // namespace game::calls
