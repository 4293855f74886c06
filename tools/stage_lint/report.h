#pragma once
// The lint's report: one row of figures per stage with the rules it breaks, then what fails the lint (breaks
// the list does not name, and lines of the list whose break is gone), and the details a designer asked for.
#include <ostream>
#include <string>
#include <vector>

#include "known_breaks.h"
#include "stage_lint.h"
#include "world_targets.h"

namespace stage_lint {

struct Report {
  std::vector<StageFigures> rows;
  std::vector<Break> breaks;
  Verdict verdict;
  std::string knownBreaksFile;
  bool allDetails = false;  // every break's detail, listed or not (linting one stage)
};

void PrintReport(const Report& report, std::ostream& out);
// Every take-off of the stage's run over a lethal gap: where, the view then, and the landing.
void PrintFlights(const Stage& stage, std::ostream& out);

}  // namespace stage_lint
