#pragma once
// The committed list of breaks the stages had when the lint came (tools/stage_lint/known-breaks.txt), one a line:
//   STAGE  RULE  why, in a few words
// A break the list names is reported but does not fail; one it does not name fails, and so does a line whose break
// no longer happens, so the list only ever shrinks.
#include <set>
#include <string>
#include <vector>

#include "stage_lint.h"

namespace stage_lint {

struct KnownBreak {
  std::string stage, rule, why;
  int line = 0;
};

std::vector<KnownBreak> ParseKnownBreaks(const std::string& file, const std::string& text);

struct Verdict {
  std::vector<Break> fresh;                              // found and not listed: each fails the lint
  std::vector<KnownBreak> stale;                         // listed and no longer found: each fails the lint
  std::set<std::pair<std::string, std::string>> listed;  // (stage, rule) found and listed
};

// Compares what the rules found with the list. Only the list's lines whose stage was linted (`linted`) are held
// to still happening.
Verdict Compare(const std::vector<Break>& found, const std::vector<KnownBreak>& known,
                const std::set<std::string>& linted);

// The list's text without the lines of `gone` (what --prune writes back), every other line as it was.
std::string WithoutLines(const std::string& text, const std::vector<KnownBreak>& gone);

}  // namespace stage_lint
