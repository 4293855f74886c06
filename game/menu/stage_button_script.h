#pragma once
// One stage's button on its world's stage screen: it reads the stage's stored result, shows the stars earned (or
// the skipped mark of a stage passed by the skip), adds them to the world's star total, opens when the stage before
// it has been passed (with stars or by the skip), and starts the stage through the menu when pressed. A closed one
// shows its padlock and, pressed, shakes its head. A stage whose world or map is not in the game yet stays closed.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "game/state/store_keys.h"

namespace engine {
template <typename T>
class TypeBuilder;
class UIImage;
}  // namespace engine

namespace game {

class MainMenu;
class Refusal;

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
  engine::ObjectRef starRow;      // the star slots and stars, shown for an open stage not passed by the skip
  engine::ObjectRef lockIcon;     // shown while the stage is closed
  engine::ObjectRef skipMark;     // shown when the stage was passed by the skip
  engine::Ref<Refusal> refusal;   // a press on a closed stage

  // The button's press: `stageNr` becomes the stage to play; a closed stage refuses it.
  void PlayStage(int stageNr);
  // Adds the stage's stars to its world's total; only the first call counts.
  void CountStars();
  // The stage's number in its world, from the key ("s2-3" is 3); 0 when the key has none.
  int StageNumber() const;
  bool skipped() const { return lvlScore == keys::kScoreSkipped; }

  void Awake() override;
  void Start() override;

 private:
  void ClaimFocus();
  bool starsCounted = false;  // from the key, for the check that the stage is built
};

}  // namespace game
