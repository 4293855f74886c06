#include "game/hud/level_scores.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/log.h"
#include "engine/store/store.h"
#include "game/player/wf_controlls.h"
#include "game/state/game_master.h"
#include "game/state/save_points.h"
#include "game/state/store_keys.h"

namespace game {

namespace {
constexpr int kSkipHearts = 3;  // a skipped stage always hands 3 hearts to the next one
}  // namespace

// No content fields: everything it works with is shared state.
void LevelScores::Describe(engine::TypeBuilder<LevelScores>&) {}

void LevelScores::ResetStatics() {
  currentStageNr = 0;
  curSta.clear();
  curStaScore = 0;
  starScore = 0;
  doSave = false;
  doSaveSkip = false;
}

void LevelScores::SetStage() {
  currentStageNr = engine::Scenes().activeBuildIndex();
  curSta = keys::StageScoreKey(currentStageNr, GameMaster::stageID);
  curStaScore = engine::GameStore().GetInt(curSta);
  engine::Log("Loaded Score for " + curSta + std::to_string(curStaScore));
}

void LevelScores::Update() {
  if (doSave) {
    doSave = false;
    SaveStage();
  }
  if (doSaveSkip) {
    doSaveSkip = false;
    SaveStageSkip();
  }
}

void LevelScores::SaveStage() {
  const int coins = GameMaster::totalCoins;
  const int stones = WF_Controlls::ammoCount;
  if (starScore != keys::kScoreSkipped && starScore >= curStaScore) {
    // Only what reached the store is reported as saved; the store keeps the rest and writes it again.
    if (savePoints::StageSaved(curSta, starScore, coins, stones))
      engine::Log("Saved score: " + std::to_string(starScore) + " to " + curSta);
  } else if (curStaScore == keys::kScoreSkipped) {
    // A skip mark gives way to any clear.
    savePoints::StageSaved(curSta, starScore, coins, stones);
  } else if (curStaScore == keys::kScoreNotCleared) {
    // A first clear without a star still passes the stage: it is recorded like a skip, with no stars.
    if (savePoints::StageSaved(curSta, keys::kScoreSkipped, coins, stones))
      engine::Log("Saved score: " + std::to_string(keys::kScoreSkipped) + " to " + curSta);
  } else {
    // Worse than the best stored: the result stays, the coins and stones of this run are kept.
    savePoints::ClearTotals(coins, stones);
  }
}

void LevelScores::SaveStageSkip() {
  const bool markSkipped = curStaScore == keys::kScoreNotCleared || curStaScore == keys::kScoreSkipped;
  if (markSkipped) {
    starScore = keys::kScoreSkipped;
    engine::Log("saved " + std::to_string(starScore));
  } else {
    engine::Log("Old score available... not saving anything");
  }
  GameMaster::currentHp = kSkipHearts;
  savePoints::StageSkipped(curSta, markSkipped, GameMaster::totalCoins, WF_Controlls::ammoCount);
}

}  // namespace game
