/*
 * Puts the numbers the HUD passes in on the clear window, running stored and new results through
 * one star filter before comparing them.
 */
#include "game/hud/stage_clear_tally.h"

#include <algorithm>

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"

namespace game {

namespace {
constexpr int kMostStars = 3;
// Left as it is, a stored 4 would outrank a three-star clear.
int StarsOf(int score) { return score >= 1 && score <= kMostStars ? score : 0; }
void SetText(const engine::Ref<engine::UIText>& text, const std::string& value) {
  if (engine::UIText* t = text.Get()) t->SetText(value);
}
}  // namespace

void StageClearTally::Describe(engine::TypeBuilder<StageClearTally>& t) {
  t.Field("coinsText", &StageClearTally::coinsText)
      .Field("heartsText", &StageClearTally::heartsText)
      .Field("bestLabel", &StageClearTally::bestLabel)
      .Field("bestStars", &StageClearTally::bestStars);
}

int StageClearTally::Best(int storedScore, int stars) { return std::max(StarsOf(storedScore), StarsOf(stars)); }

// Strictly greater, so a tie is no new best: stored 2 with 2 stars gives false, stored 4 with 1
// star gives true.
bool StageClearTally::NewBest(int storedScore, int stars) { return StarsOf(stars) > StarsOf(storedScore); }

void StageClearTally::Show(int coins, int hearts, int mostHearts, int storedScore, int stars) {
  SetText(coinsText, std::to_string(coins));
  SetText(heartsText, std::to_string(hearts) + " / " + std::to_string(mostHearts));
  SetText(bestLabel, NewBest(storedScore, stars) ? "New best!" : "Best");
  const int best = Best(storedScore, stars);
  // Marks are switched both ways: a best of 2 turns entries 0 and 1 on and entry 2 off.
  for (int k = 0; k < static_cast<int>(bestStars.size()); ++k)
    if (engine::GameObject* star = bestStars[k].Get()) star->SetActive(k < best);
}

}  // namespace game
