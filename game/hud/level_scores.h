#pragma once
// The stage's result in the store. At every HUD start `SetStage` composes the current stage's score entry key and
// reads what it holds; the stage-clear sequence and the advert scheduler raise `doSave` and `doSaveSkip`, which
// the component on its own object of the world scene turns into the save on its next frame.
//
// A stored score entry holds 0 (not cleared), 1 to 3 (the best stars of one clear) or 4 (passed without a star:
// by the rewarded skip, or by a clear with no star). A clear keeps the best: an equal or better star count
// replaces the stored one, any clear replaces a 4, and a first clear without a star is recorded as 4 so the stage
// counts as passed. Whatever the clear, the coins and stones owned are written with it.
#include <string>

#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class LevelScores : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<LevelScores>& t);

  // --- Shared by the whole game ----------------------------------------------------------------------------------
  static inline int currentStageNr = 0;  // build index of the world scene being played
  static inline std::string curSta;      // key of the current stage's score entry, e.g. "s2-3"
  static inline int curStaScore = 0;     // what that entry held when the stage started
  static inline int starScore = 0;       // result of the last clear (1 to 3, or 4 for none) or skip (4)
  static inline bool doSave = false;     // save the clear on the next frame
  static inline bool doSaveSkip = false;  // save a skip on the next frame
  static void ResetStatics();

  // Composes `curSta` from the active scene's build index and the game master's stageID and reads `curStaScore`.
  static void SetStage();
  // The clear save with `starScore`; the skip save (4 unless a better result is stored, and 3 hearts next time).
  static void SaveStage();
  static void SaveStageSkip();

  void Update() override;
};

}  // namespace game
