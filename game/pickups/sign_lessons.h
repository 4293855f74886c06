#pragma once
// What a tutorial sign can teach (its `teaches`, as a designer writes it in Tiled) and the control that does it.
// The sign's bubble shows the lesson's picture beside that control as the player plays: a key, an on-screen
// button or a gamepad button.
#include <span>
#include <string>
#include <string_view>

namespace game::lessons {

// The controls a lesson can show; each is a child of the bubble's "Controls" of this name.
inline const std::string kJump = "Jump", kPunch = "Punch", kShoot = "Shoot", kRight = "Right", kLeft = "Left";

struct Lesson {
  std::string_view name;        // "air jump"
  const std::string* control;   // the control that does it
  bool twice;                   // pressed twice (the air jump)
};

// Every lesson, in the order a player meets them.
std::span<const Lesson> All();
// The lesson of that exact name, or null.
const Lesson* Find(std::string_view name);
// The names, for a message: "jump, air jump, ..."
std::string Names();

}  // namespace game::lessons
