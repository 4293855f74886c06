#pragma once
// The figures a world's stages must reach once its redesign is done (tools/stage_lint/world-targets.json): each
// world has its numbers and a switch, "on", that its designers flip when the world is ready to be held to them.
#include <map>
#include <string>
#include <vector>

#include "stage_lint.h"

namespace stage_lint {

namespace rule {
inline const std::string kTargetRun = "target-run";
inline const std::string kTargetMedianRun = "target-median-run";
inline const std::string kTargetLastRun = "target-last-run";
inline const std::string kTargetEnemies = "target-enemies";
inline const std::string kTargetSecrets = "target-secrets";
inline const std::string kTargetPoolStars = "target-pool-stars";
}  // namespace rule

struct WorldTargets {
  bool on = false;
  float everyRun = 0;   // seconds every three-star run lasts at the least
  float medianRun = 0;  // seconds, the world's median run
  float lastRun = 0;    // seconds, the run of the world's last stage
  float medianEnemiesPerScreen = 0;
  int stagesWithSecrets = 0;   // stages with a hidden room, at the least
  int mostPoolBedStages = 99;  // stages with a star on a pool's bed, at the most
};

std::map<std::string, WorldTargets> ParseWorldTargets(const std::string& file, const std::string& text);

struct StageFigures {
  const Stage* stage;
  Figures figures;
};

// Checks a world whose targets are on; `stages` are its stages in order, the last being its finale.
void CheckWorldTargets(const std::string& world, const WorldTargets& targets, const std::vector<StageFigures>& stages,
                       std::vector<Break>& breaks);

}  // namespace stage_lint
