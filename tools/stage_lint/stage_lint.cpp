// stage_lint [World:N ...] [--details] [--flights] [--run REPLAY] [--prune] [--content DIR] [--source DIR]
//
// Checks every stage of the game (or the stages named) against the rules of a good stage, playing each stage's
// committed three-star run through the real game, and prints one row per stage: its figures and the rules it
// breaks. Breaks listed in tools/stage_lint/known-breaks.txt are shown but pass; any other break fails (exit 1),
// and so does a listed break that no longer happens. Naming stages lints only those and prints every detail;
// --run plays a run being written instead of the committed one; --prune deletes the list's lines whose break is
// mended.
// docs/stage-lint.md explains each rule and how to read the report.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "game/state/worlds.h"
#include "known_breaks.h"
#include "report.h"
#include "run_recorder.h"
#include "stage_rules.h"
#include "world_targets.h"

namespace fs = std::filesystem;
using namespace stage_lint;

namespace {

struct Paths {
  std::string content = POKKO_LINT_CONTENT_DIR;  // the built content the game plays
  std::string source = POKKO_LINT_SOURCE_DIR;    // the checkout: sketches, runs, the lint's own lists
  fs::path Config(const char* name) const { return fs::path(source) / "tools" / "stage_lint" / name; }
};

// Every stage the content holds, in the game's order, with its map and sketch.
std::vector<Stage> ReadStages(const Paths& paths) {
  std::vector<Stage> stages;
  for (const game::worlds::World& world : game::worlds::All())
    for (int n = 1;; ++n) {
      const std::string map = world.stageMaps + std::to_string(n);  // "stages/mountain-4"
      const fs::path file = fs::path(paths.content) / (map + ".tmj");
      if (!fs::exists(file)) break;
      Stage s;
      s.world = *world.id;
      s.number = n;
      s.map = ReadStageMap(file.string());
      const fs::path sketch =
          fs::path(paths.source) / "content" / "stages" / "sketches" / (fs::path(map).filename().string() + ".sketch");
      if (fs::exists(sketch)) s.sketch = stage_sketch::ReadSketch(sketch.string());
      stages.push_back(std::move(s));
    }
  return stages;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Checks the stages against the rules of a good stage (docs/stage-lint.md)"};
  Paths paths;
  std::vector<std::string> chosen;
  bool details = false;
  app.add_option("stages", chosen, "stages to lint, as World:N (all when none is named)");
  app.add_flag("--details", details, "print every break's detail, listed or not");
  bool flights = false;
  std::string runFile;
  bool prune = false;
  app.add_flag("--prune", prune, "delete the list's lines whose break no longer happens (of the stages linted)");
  app.add_option("--run", runFile, "play this run instead of the committed one (one stage only)");
  app.add_flag("--flights", flights, "print every take-off of the run over a lethal gap, with the view at take-off");
  app.add_option("--content", paths.content, "the built content folder");
  app.add_option("--source", paths.source, "the checkout (sketches, runs, the lint's lists)");
  CLI11_PARSE(app, argc, argv);
  const auto began = std::chrono::steady_clock::now();

  try {
    const ObjectKinds kinds = ObjectKinds::Parse(paths.Config("object-kinds.json").string(),
                                                 ReadTextFile(paths.Config("object-kinds.json").string()));
    const auto targets = ParseWorldTargets(paths.Config("world-targets.json").string(),
                                           ReadTextFile(paths.Config("world-targets.json").string()));
    const std::string listFile = (fs::path("tools") / "stage_lint" / "known-breaks.txt").string();
    const std::string listText = ReadTextFile(paths.Config("known-breaks.txt").string());
    const auto known = ParseKnownBreaks(listFile, listText);

    std::vector<Stage> stages = ReadStages(paths);
    std::set<std::string> linted;
    for (const std::string& name : chosen) {
      bool found = false;
      for (const Stage& s : stages) found |= s.Name() == name;
      if (!found) {
        std::fprintf(stderr, "stage_lint: no stage %s (stages are named like Mountain:3)\n", name.c_str());
        return 2;
      }
      linted.insert(name);
    }
    const bool all = linted.empty();
    if (!runFile.empty() && linted.size() != 1) {
      std::fprintf(stderr, "stage_lint: --run plays a run on one stage: name it (Mountain:3)\n");
      return 2;
    }
    std::vector<const Stage*> inOrder;
    for (Stage& s : stages) {
      inOrder.push_back(&s);
      if (all) linted.insert(s.Name());
      if (!linted.count(s.Name())) continue;
      const fs::path replay = !runFile.empty() ? fs::path(runFile)
                                               : fs::path(paths.source) / "tests" / "replays" /
                                                     (s.world + "-" + std::to_string(s.number) + "-three-stars.replay");
      if (fs::exists(replay))
        s.run = RecordRun(paths.content, s.world, s.number, replay.string());
      else
        s.run.failure = "the stage has no three-star run (" + replay.filename().string() + ")";
    }

    std::vector<Break> found;
    for (const Stage* s : inOrder) {
      if (!linted.count(s->Name())) continue;
      CheckObjectKinds(*s, kinds, found);
      CheckSketchObjects(*s, found);
      CheckLoneTiles(*s, found);
      CheckRun(*s, found);
      CheckBlindDrops(*s, found);
      CheckGapVoids(*s, found);
      CheckHudBand(*s, kinds, found);
      CheckSigns(*s, kinds, found);
    }
    std::vector<Break> across;
    CheckCopies(inOrder, kinds, across);
    CheckFirstMeetings(inOrder, kinds, across);
    for (const Break& b : across)
      if (linted.count(b.stage)) found.push_back(b);

    Report report;
    report.knownBreaksFile = listFile;
    report.allDetails = details || !all;
    std::map<std::string, std::vector<StageFigures>> byWorld;
    for (const Stage* s : inOrder)
      if (linted.count(s->Name())) {
        report.rows.push_back({s, Measure(*s, kinds)});
        byWorld[s->world].push_back(report.rows.back());
      }
    if (all)  // a world's targets need every stage of it
      for (const auto& [world, rows] : byWorld) {
        linted.insert(world);
        if (auto t = targets.find(world); t != targets.end()) CheckWorldTargets(world, t->second, rows, found);
      }
    report.breaks = found;
    report.verdict = Compare(found, known, linted);
    if (prune && !report.verdict.stale.empty()) {
      std::ofstream(paths.Config("known-breaks.txt")) << WithoutLines(listText, report.verdict.stale);
      std::printf("Deleted from %s, their breaks being mended:\n", listFile.c_str());
      for (const KnownBreak& k : report.verdict.stale) std::printf("  %s %s\n", k.stage.c_str(), k.rule.c_str());
      report.verdict.stale.clear();
    }
    PrintReport(report, std::cout);
    if (flights)
      for (const Stage* s : inOrder)
        if (linted.count(s->Name())) PrintFlights(*s, std::cout);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const bool passed = report.verdict.fresh.empty() && report.verdict.stale.empty();
    std::printf("\n%zu stage%s linted in %.1f s: %s\n", report.rows.size(), report.rows.size() == 1 ? "" : "s", seconds,
                passed ? "every break is a listed one" : "FAILED");
    return passed ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "stage_lint: %s\n", e.what());
    return 2;
  }
}
