#pragma once
// A scene that only passes through: when it starts, the game master takes the way to the main menu.
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class GameMaster;

class GoMain : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<GoMain>& t);

  GameMaster* gmObject = nullptr;  // on "GameMaster", found at start

  void Start() override;
};

}  // namespace game
