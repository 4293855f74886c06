/*
 * Prints the lint's results as text: a table with one row per stage, then rows for worlds with
 * breaks of their own, then the lists of breaks in detail. The rows join figures with the breaks
 * whose stage field equals the row's name, which is how a break filed under a world's name gets
 * its own row. PrintFlights stands apart and lists one stage's recorded jumps over lethal ground.
 */
#include "report.h"

#include <cstdio>
#include <map>
#include <set>

#include "map_analysis.h"

namespace stage_lint {

namespace {

// Longer text is cut to the 31 characters that fit beside the closing zero.
std::string Fixed(float v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(v));
  return text;
}

// Text wider than the column is kept whole and pushes the rest of its row along. By default the
// spaces go in front, which lines numbers up at their right edge.
std::string Pad(const std::string& s, size_t width, bool right = true) {
  if (s.size() >= width) return s;
  return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

// "blind-drop x3 !sign": each rule the stage breaks, how often, and "!" before a break the list does not name.
std::string RulesBroken(const std::string& stage, const Report& r) {
  std::map<std::string, int> count;
  for (const Break& b : r.breaks)
    if (b.stage == stage) ++count[b.rule];
  std::string text;
  for (const auto& [rule, n] : count) {
    text += text.empty() ? "" : " ";
    // The verdict holds stage and rule pairs, so the mark applies to the whole group and not to
    // single breaks.
    if (!r.verdict.listed.count({stage, rule})) text += "!";
    text += rule + (n > 1 ? " x" + std::to_string(n) : "");
  }
  return text;
}

void Details(std::ostream& out, const std::vector<Break>& breaks) {
  for (const Break& b : breaks)
    out << "  " << Pad(b.stage, 12, false) << " " << Pad(b.rule, 18, false) << " " << b.detail << "\n";
}

}  // namespace

void PrintReport(const Report& r, std::ostream& out) {
  out << "stage        tiles  run s  enemies hazards pickups  checkpoints hidden  pool-bed  breaks (! = not in the "
         "list)\n"
         "                           ---- per screen ----                      stars\n";
  std::set<std::string> worlds;
  for (const StageFigures& row : r.rows) {
    const Figures& f = row.figures;
    worlds.insert(row.stage->world);
    // These widths follow the heading printed above: tiles ends at 11 + 7 = 18 in both, so a
    // change to one needs the other. A negative run time prints as "-".
    out << Pad(row.stage->Name(), 11, false) << Pad(std::to_string(f.tiles), 7)
        << Pad(f.runSeconds < 0 ? "-" : Fixed(f.runSeconds, 1), 7) << Pad(Fixed(f.PerScreen(f.enemies), 2), 9)
        << Pad(Fixed(f.PerScreen(f.hazards), 2), 8) << Pad(Fixed(f.PerScreen(f.pickups), 2), 8)
        << Pad(std::to_string(f.checkpoints), 13) << Pad(std::to_string(f.hiddenRooms), 7)
        << Pad(std::to_string(f.starsOnPoolBed) + "/" + std::to_string(f.stars), 10) << "  "
        << RulesBroken(row.stage->Name(), r) << "\n";
  }
  for (const std::string& world : worlds)
    if (std::string rules = RulesBroken(world, r); !rules.empty())
      out << Pad(world, 91, false) << "  " << rules << "\n";

  // This list holds listed and fresh breaks alike, so a fresh one shows up again in the next list.
  if (r.allDetails) {
    out << "\nEvery break:\n";
    Details(out, r.breaks);
  }
  if (!r.verdict.fresh.empty()) {
    out << "\nBreaks that " << r.knownBreaksFile << " does not list (each fails the lint; mend the stage):\n";
    Details(out, r.verdict.fresh);
  }
  if (!r.verdict.stale.empty()) {
    out << "\nListed breaks that no longer happen (each fails the lint; delete the line):\n";
    for (const KnownBreak& k : r.verdict.stale)
      out << "  " << r.knownBreaksFile << ":" << k.line << ": " << k.stage << " " << k.rule << "\n";
  }
}

}  // namespace stage_lint

namespace stage_lint {

void PrintFlights(const Stage& stage, std::ostream& out) {
  out << "\n" << stage.Name() << ": take-offs over a lethal gap (time, take-off, landing, view at take-off)\n";
  for (const Flight& f : stage.run.flights) {
    bool over = false;
    // One point of the path with death as the first thing below it is enough; jumps wholly over
    // ground or water are left out.
    for (const Point& p : f.path) over = over || LethalBelow(stage.map, p.x, p.y);
    if (!over) continue;
    // The landing is held against the view at take-off, and a jump that ends in death is not
    // marked as out of view.
    out << "  " << Pad(Fixed(f.takeOffTime, 2), 7) << " s  (" << Fixed(f.takeOff.x, 1) << ", " << Fixed(f.takeOff.y, 1)
        << ") -> (" << Fixed(f.landing.x, 1) << ", " << Fixed(f.landing.y, 1) << ")" << (f.died ? " dies" : "")
        << "  view x " << Fixed(f.view.left, 1) << ".." << Fixed(f.view.right, 1) << ", y " << Fixed(f.view.bottom, 1)
        << ".." << Fixed(f.view.top, 1) << (f.died || f.view.Holds(f.landing) ? "" : "  OUT OF VIEW") << "\n";
  }
}

}  // namespace stage_lint
