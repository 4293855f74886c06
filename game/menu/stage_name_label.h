#pragma once
// The line under a world's stage buttons that names the chosen stage ("Stage 3 · The Fork"): the button the
// keyboard or gamepad has selected, the one a finger or the mouse is pressing, and otherwise the stage the screen
// chose to play next. Names come from the stage maps ("name"). A stage passed by the skip says so ("Stage 3 · The
// Fork · skipped"), and a closed one says what opens it ("Stage 5 · pass stage 4 first") instead of its name.
// Content: {"type": "StageNameLabel"} beside a UIText on a child of the stage screen (the buttons' parent).
#include <map>
#include <string>

#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class UIText;
}  // namespace engine

namespace game {

class StageButtonScript;

class StageNameLabel : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<StageNameLabel>& t);

  void Awake() override;
  void Update() override;

  // The button whose stage the line names now, or null.
  const StageButtonScript* Chosen() const;

 private:
  const std::string& NameOf(const StageButtonScript& button);

  engine::UIText* text = nullptr;
  std::map<const StageButtonScript*, std::string> lines;  // each stage's line, read from its map once
};

}  // namespace game
