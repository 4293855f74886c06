#pragma once
// Controls the game reads: two virtual buttons and three keys (the phone's back key arrives as Escape).
#include <string>

namespace game::inputs {

inline const std::string kJump = "Jump";      // virtual button: W, Space, Up and the pad's A
inline const std::string kDrop = "Drop";      // virtual button: Down, S, the pad's d-pad or stick down (with Jump)
inline const std::string kKeyF = "F";         // key: slingshot
inline const std::string kKeyV = "V";         // key: punch
inline const std::string kEscape = "Escape";  // key: menu back

}  // namespace game::inputs
