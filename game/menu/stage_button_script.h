#pragma once
// One stage's button on its world's stage screen: it reads the stage's stored result, shows the stars earned,
// adds them to the world's star total, opens when the stage before it has been passed (with stars or by the
// skip), and starts the stage through the menu when pressed. A stage whose world or map is not in the game yet
// stays closed.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class UIImage;
}  // namespace engine

namespace game {

class MainMenu;

class StageButtonScript : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<StageButtonScript>& t);

  std::string stageID;   // the key of the stage's score entry, "s2-3"
  std::string worldID;   // "Mountain", "Dungeon" or "Winter"
  bool firstStage = false;
  bool unlocked = false;  // the scene's value is where the unlock rule starts
  int lvlScore = 0;       // 0 not passed, 1 to 3 stars, 4 passed by the skip
  engine::ObjectRef star1, star2, star3;
  engine::Ref<StageButtonScript> prevStage;
  engine::Ref<MainMenu> mainMenu;
  engine::Ref<engine::UIImage> butImage;
  bool canPlay = false;
  engine::Color enabledCol = engine::Color::White();
  engine::Color disabledCol{0.45f, 0.45f, 0.5f, 1};

  // The button's press: `stageNr` becomes the stage to play.
  void PlayStage(int stageNr);
  // Adds the stage's stars to its world's total; only the first call counts.
  void CountStars();
  // The stage's number in its world, from the key ("s2-3" is 3); 0 when the key has none.
  int StageNumber() const;

  void Awake() override;
  void Start() override;

 private:
  void ClaimFocus();
  bool starsCounted = false;  // from the key, for the check that the stage is built
};

}  // namespace game
