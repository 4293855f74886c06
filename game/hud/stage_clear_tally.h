#pragma once
// The stage-clear window's tally under the stars: the coins picked up in this stage, the hearts kept of the most
// the hero can have, and the best result of the stage with this clear counted ("New best!" when it beats what was
// stored before). The HUD fills it as the window comes up.
// Content: {"type": "StageClearTally", "coinsText": ".../Coins", "heartsText": ".../Hearts", "bestLabel":
//           ".../Best", "bestStars": [".../Star1", ".../Star2", ".../Star3"]} on the window's tally row.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class UIText;
}  // namespace engine

namespace game {

class StageClearTally : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<StageClearTally>& t);

  engine::Ref<engine::UIText> coinsText, heartsText, bestLabel;
  std::vector<engine::ObjectRef> bestStars;  // the three marks of the best result, shown from the first

  // The best star count with this clear: a stored result of 1 to 3 stars against this clear's (0 to 3); a stored
  // 4 (passed by the skip) or 0 counts as none.
  static int Best(int storedScore, int stars);
  // Whether this clear beats what was stored.
  static bool NewBest(int storedScore, int stars);

  void Show(int coins, int hearts, int mostHearts, int storedScore, int stars);
};

}  // namespace game
