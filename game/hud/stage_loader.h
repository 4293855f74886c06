#pragma once
// The stage loader of a world scene: the scene holds all 14 stages of its world, and the loader switches on the
// one the player chose (the game master's stageID) when the scene loads.
#include <string>
#include <vector>

#include "engine/content/type_info.h"
#include "engine/core/refs.h"

namespace game {

class GameMaster;

class StageLoader : public engine::Behaviour {
 public:
  // Entry k is the root object of stage k (stage identifiers run from 1 to 14; entry 0 is unused).
  std::vector<engine::ObjectRef> stages;
  int stageID = 0;
  std::string worldID;
  GameMaster* gmObject = nullptr;

  void Awake() override;
  // Writes "score: " and the number to the log.
  void SaveStage(int stageScore);

  // Whether stage `id` of this loader has a stage to switch on.
  bool HasStage(int id) const;

  static void Describe(engine::TypeBuilder<StageLoader>& t) {
    t.Field("stages", &StageLoader::stages).Method("SaveStage", &StageLoader::SaveStage);
  }
};

}  // namespace game
