/*
 * Turns the JSON text of the targets into one WorldTargets per world, and holds a world's measured
 * figures against its entry. The check walks the stages once, reporting each run that is too short
 * and gathering what the medians and counts need, then judges the last stage and the world as a
 * whole. Stage breaks carry the stage's name, the others the world's. A figure equal to its target
 * passes.
 */
#include "world_targets.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "stage_map.h"

namespace stage_lint {

namespace {

// Takes a copy because it sorts. An even count averages the middle two, so runs of 30 and 70 give
// 50.
float Median(std::vector<float> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Rounds for the message only; the comparisons use the full value.
std::string Number(float n) {
  std::ostringstream s;
  s.precision(1);
  s << std::fixed << n;
  return s.str();
}

}  // namespace

std::map<std::string, WorldTargets> ParseWorldTargets(const std::string& file, const std::string& text) {
  std::map<std::string, WorldTargets> worlds;
  // Every key is required: at() throws on a missing one and get() on a wrong type, so no default
  // stands in for a forgotten target. These and syntax errors leave as a LintError naming the
  // file.
  try {
    const nlohmann::json doc = nlohmann::json::parse(text);
    for (const auto& [world, t] : doc.at("worlds").items()) {
      WorldTargets w;
      w.on = t.at("on").get<bool>();
      w.everyRun = t.at("everyRunSeconds").get<float>();
      w.medianRun = t.at("medianRunSeconds").get<float>();
      w.lastRun = t.at("lastStageRunSeconds").get<float>();
      w.medianEnemiesPerScreen = t.at("medianEnemiesPerScreen").get<float>();
      w.stagesWithSecrets = t.at("stagesWithSecrets").get<int>();
      w.mostPoolBedStages = t.at("mostStagesWithAStarOnAPoolBed").get<int>();
      worlds[world] = w;
    }
  } catch (const nlohmann::json::exception& e) {
    throw LintError(file + ": " + e.what());
  }
  return worlds;
}

void CheckWorldTargets(const std::string& world, const WorldTargets& t, const std::vector<StageFigures>& stages,
                       std::vector<Break>& breaks) {
  // The empty case must leave here, since stages.back() below needs a stage.
  if (!t.on || stages.empty()) return;
  std::vector<float> runs, enemies;
  int secrets = 0, poolBeds = 0;
  for (const StageFigures& s : stages) {
    const Figures& f = s.figures;
    if (f.runSeconds < t.everyRun)
      breaks.push_back({s.stage->Name(), rule::kTargetRun,
                        "the three-star run takes " + Number(f.runSeconds) + " s, under " + Number(t.everyRun) + " s"});
    runs.push_back(f.runSeconds);
    enemies.push_back(f.PerScreen(f.enemies));
    // Adds 0 or 1, so a stage with three hidden rooms still counts once.
    secrets += f.hiddenRooms > 0;
    poolBeds += f.starsOnPoolBed > 0;
  }
  // The last stage was also held to everyRun above, so a very short finale gets two breaks.
  const StageFigures& last = stages.back();
  if (last.figures.runSeconds < t.lastRun)
    breaks.push_back(
        {last.stage->Name(), rule::kTargetLastRun,
         "the world's last run takes " + Number(last.figures.runSeconds) + " s, under " + Number(t.lastRun) + " s"});
  if (Median(runs) < t.medianRun)
    breaks.push_back({world, rule::kTargetMedianRun,
                      "the median run takes " + Number(Median(runs)) + " s, under " + Number(t.medianRun) + " s"});
  if (Median(enemies) < t.medianEnemiesPerScreen)
    breaks.push_back(
        {world, rule::kTargetEnemies,
         "a median of " + Number(Median(enemies)) + " enemies per screen, under " + Number(t.medianEnemiesPerScreen)});
  if (secrets < t.stagesWithSecrets)
    breaks.push_back(
        {world, rule::kTargetSecrets,
         std::to_string(secrets) + " stages have a hidden room, under " + std::to_string(t.stagesWithSecrets)});
  // The one upper limit among the targets: with 0, a single such stage breaks it.
  if (poolBeds > t.mostPoolBedStages)
    breaks.push_back(
        {world, rule::kTargetPoolStars,
         std::to_string(poolBeds) + " stages put a star on a pool's bed, over " + std::to_string(t.mostPoolBedStages)});
}

}  // namespace stage_lint
