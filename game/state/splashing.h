#pragma once
// The splash screen's hand-over: once the title card is in view (its animation calls ContinueToGame), it waits
// `delay` seconds, starts the menu music and sends the game master to the main menu.
#include "engine/core/component.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class GameMaster;

class Splashing : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<Splashing>& t);

  GameMaster* gmObject = nullptr;  // on "GameMaster", found when the splash is created
  float delay = 0.5f;              // seconds between the request to continue and the hand-over

  // Starts the hand-over; a second request while one is under way changes nothing.
  void ContinueToGame();

  void Awake() override;

 private:
  engine::Routine GameStart();
  bool continuing_ = false;
};

}  // namespace game
