#include "game/menu/stage_button_script.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/store/store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_modal.h"
#include "game/menu/main_menu.h"
#include "game/menu/refusal.h"
#include "game/state/counters.h"
#include "game/state/store_keys.h"
#include "game/state/worlds.h"

namespace game {

void StageButtonScript::Describe(engine::TypeBuilder<StageButtonScript>& t) {
  t.Field("stageID", &StageButtonScript::stageID)
      .Field("worldID", &StageButtonScript::worldID)
      .Field("firstStage", &StageButtonScript::firstStage)
      .Field("unlocked", &StageButtonScript::unlocked)
      .Field("star1", &StageButtonScript::star1)
      .Field("star2", &StageButtonScript::star2)
      .Field("star3", &StageButtonScript::star3)
      .Field("prevStage", &StageButtonScript::prevStage)
      .Field("mainMenu", &StageButtonScript::mainMenu)
      .Field("butImage", &StageButtonScript::butImage)
      .Field("enabledCol", &StageButtonScript::enabledCol)
      .Field("disabledCol", &StageButtonScript::disabledCol)
      .Field("starRow", &StageButtonScript::starRow)
      .Field("lockIcon", &StageButtonScript::lockIcon)
      .Field("skipMark", &StageButtonScript::skipMark)
      .Field("refusal", &StageButtonScript::refusal)
      .Method("PlayStage", &StageButtonScript::PlayStage);
}

// Read when created, so the next button can look at it when it starts.
void StageButtonScript::Awake() {
  lvlScore = engine::GameStore().GetInt(stageID);
  ClaimFocus();
}

// The stage screen comes with the stage to play next chosen: the first open stage not passed yet, or else the
// last open one. The buttons wake in stage order, each after the one before it, which is all this needs.
void StageButtonScript::ClaimFocus() {
  const worlds::World* world = worlds::Find(worldID);
  const StageButtonScript* previous = prevStage.Get();
  const bool opens = (firstStage || unlocked || (previous && previous->lvlScore > 0)) && world &&
                     worlds::StageIsBuilt(*world, StageNumber());
  if (!opens) return;
  engine::UIModal* screen = nullptr;
  for (engine::Transform* t = transform().parent(); t && !screen; t = t->parent())
    screen = t->gameObject().GetComponent<engine::UIModal>();
  if (!screen) return;
  engine::GameObject* chosen = screen->firstSelected.Get();
  const StageButtonScript* claimed = chosen ? chosen->GetComponent<StageButtonScript>() : nullptr;
  if (!claimed || claimed->lvlScore > 0) screen->firstSelected = &gameObject();
}

void StageButtonScript::Start() {
  const engine::ObjectRef* stars[] = {&star1, &star2, &star3};
  const int shown = lvlScore >= 1 && lvlScore <= 3 ? lvlScore : 0;
  for (int k = 0; k < shown; ++k)
    if (engine::GameObject* star = stars[k]->Get()) star->SetActive(true);
  canPlay = true;

  CountStars();
  const worlds::World* world = worlds::Find(worldID);

  engine::UIImage* image = butImage.Get();
  const StageButtonScript* previous = prevStage.Get();
  if (firstStage) {
    unlocked = true;
  } else if (previous && previous->lvlScore > 0) {
    unlocked = true;
  }
  if (!world || !worlds::StageIsBuilt(*world, StageNumber())) unlocked = false;
  if (image) image->color = unlocked ? enabledCol : disabledCol;
  // One mark in the star row: the padlock, the skipped mark or the stars.
  if (engine::GameObject* lock = lockIcon.Get()) lock->SetActive(!unlocked);
  if (engine::GameObject* mark = skipMark.Get()) mark->SetActive(unlocked && skipped());
  if (engine::GameObject* row = starRow.Get()) row->SetActive(unlocked && !skipped());
}

// Adds this stage's stars to its world's total, once. The menu counts every button, shown or not, when it is
// created, so the world screen's totals are right before a stage screen has ever been opened.
void StageButtonScript::CountStars() {
  if (starsCounted) return;
  starsCounted = true;
  const int score = engine::GameStore().GetInt(stageID);
  const worlds::World* world = worlds::Find(worldID);
  // A skipped stage counts as passed but brings no stars.
  if (world && score != keys::kScoreSkipped) *world->stars = SaturatingAdd(*world->stars, score);
}

// A locked button refuses the press (the line under the buttons says what opens it), and an open one starts its
// stage once.
void StageButtonScript::PlayStage(int stageNr) {
  if (!unlocked) {
    if (Refusal* no = refusal.Get()) no->Refuse();
    return;
  }
  if (!canPlay) return;
  canPlay = false;
  if (MainMenu* menu = mainMenu.Get()) menu->PlayStage(worldID, stageNr);
}

int StageButtonScript::StageNumber() const {
  const auto dash = stageID.rfind('-');
  if (dash == std::string::npos) return 0;
  int n = 0;
  for (char c : stageID.substr(dash + 1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    if (n > 1000) return 0;  // no world has that many stages
  }
  return n;
}

}  // namespace game
