#include "game/pickups/sign_lessons.h"

#include <array>

namespace game::lessons {

std::span<const Lesson> All() {
  // Mechanisms are taught by the move that meets them: the jump that lands on a pad, a lift or over lava, over a
  // fireball or a turning wheel; the run into a block, a lever or a vent, across crumbling stones, under a stomper
  // and through a charge's flames once they have burst; the step back from icicles.
  static const std::array<Lesson, 17> all = {{
      {"jump", &kJump, false},
      {"air jump", &kJump, true},
      {"swim", &kJump, false},
      {"punch", &kPunch, false},
      {"shoot", &kShoot, false},
      {"push a block", &kRight, false},
      {"lever", &kRight, false},
      {"vent", &kRight, false},
      {"bounce pad", &kJump, false},
      {"lift", &kJump, false},
      {"stomper", &kRight, false},
      {"icicle", &kLeft, false},
      {"lava", &kJump, false},
      {"crumbling stone", &kRight, false},
      {"fireball", &kJump, false},
      {"wheel", &kJump, false},
      {"charge", &kRight, false},
  }};
  return all;
}

const Lesson* Find(std::string_view name) {
  for (const Lesson& l : All())
    if (l.name == name) return &l;
  return nullptr;
}

std::string Names() {
  std::string out;
  for (const Lesson& l : All()) out += (out.empty() ? "" : ", ") + std::string(l.name);
  return out;
}

}  // namespace game::lessons
