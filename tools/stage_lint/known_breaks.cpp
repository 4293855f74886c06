/*
 * Turns the list's text into entries that keep their line number, sets those against the breaks
 * found, and cuts chosen entries' lines out of the text. An entry and a break match on stage and
 * rule alone, so one entry covers every break of that rule in its stage. WithoutLines must get the
 * same text that was parsed, since it finds lines by number.
 */
#include "known_breaks.h"

#include <sstream>

#include "stage_map.h"

namespace stage_lint {

std::vector<KnownBreak> ParseKnownBreaks(const std::string& file, const std::string& text) {
  std::vector<KnownBreak> known;
  std::set<std::pair<std::string, std::string>> seen;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::istringstream words(line);
    KnownBreak k;
    k.line = n;
    if (!(words >> k.stage) || k.stage[0] == '#') continue;
    // The rule is one word and the rest of the line is the reason: "1-2 sign old art" gives "1-2",
    // "sign" and "old art".
    std::getline(words >> k.rule >> std::ws, k.why);
    if (k.rule.empty() || k.why.empty())
      throw LintError(file + ":" + std::to_string(n) + ": a line is STAGE RULE why (the why is needed)");
    if (!seen.insert({k.stage, k.rule}).second)
      throw LintError(file + ":" + std::to_string(n) + ": " + k.stage + " " + k.rule + " is listed twice");
    known.push_back(k);
  }
  return known;
}

Verdict Compare(const std::vector<Break>& found, const std::vector<KnownBreak>& known,
                const std::set<std::string>& linted) {
  Verdict v;
  std::set<std::pair<std::string, std::string>> listed, happened;
  for (const KnownBreak& k : known) listed.insert({k.stage, k.rule});
  for (const Break& b : found) {
    happened.insert({b.stage, b.rule});
    if (listed.count({b.stage, b.rule}))
      v.listed.insert({b.stage, b.rule});
    else
      v.fresh.push_back(b);
  }
  for (const KnownBreak& k : known)
    if (linted.count(k.stage) && !happened.count({k.stage, k.rule})) v.stale.push_back(k);
  return v;
}

std::string WithoutLines(const std::string& text, const std::vector<KnownBreak>& gone) {
  std::set<int> drop;
  for (const KnownBreak& k : gone) drop.insert(k.line);
  std::istringstream in(text);
  std::string line, kept;
  // Counts from 1 as ParseKnownBreaks does, comments and blank lines included, or the wrong lines
  // would go.
  for (int n = 1; std::getline(in, line); ++n)
    if (!drop.count(n)) kept += line + "\n";
  return kept;
}

}  // namespace stage_lint
