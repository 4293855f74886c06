// The rules that read the stage's three-star run: that it plays, no blind drop over a lethal gap, and signs
// standing before the first use of what they teach.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "map_analysis.h"
#include "stage_rules.h"

namespace stage_lint {

namespace {

constexpr float kScreen = 20;  // tiles: what the view shows across

// Always one decimal: 3.14159 gives "3.1" and 2 gives "2.0".
std::string Number(float n) {
  std::ostringstream s;
  s.precision(1);
  s << std::fixed << n;
  return s.str();
}

std::string At(Point p) { return "(" + Number(p.x) + ", " + Number(p.y) + ")"; }

// How far outside the view a point is, in words.
std::string Outside(const ViewRect& v, Point p) {
  // Only the sides that are crossed give a positive distance, so a corner names two. With the
  // view's bottom at 4 and right at 20, the point (22.5, 1) gives "3.0 tiles below the view and
  // 2.5 tiles right of the view".
  std::string where;
  auto add = [&](float by, const char* side) {
    if (by > 0) where += (where.empty() ? "" : " and ") + Number(by) + " tiles " + side;
  };
  add(v.bottom - p.y, "below the view");
  add(p.y - v.top, "above the view");
  add(v.left - p.x, "left of the view");
  add(p.x - v.right, "right of the view");
  return where;
}

}  // namespace

// The failure text is passed on as it stands, whether it was set while playing or because the
// stage has no replay.
void CheckRun(const Stage& stage, std::vector<Break>& breaks) {
  if (!stage.run.failure.empty()) breaks.push_back({stage.Name(), rule::kRun, stage.run.failure});
}

// A flight is a break when its landing lay outside the view at take-off and some point of its path
// had a lethal gap below.
void CheckBlindDrops(const Stage& stage, std::vector<Break>& breaks) {
  if (!stage.run.played) return;
  for (const Flight& f : stage.run.flights) {
    // A landing exactly on the view's edge counts as seen. After a death, the landing is only the
    // place where he died.
    if (f.died || f.view.Holds(f.landing)) continue;
    const bool overGap =
        std::any_of(f.path.begin(), f.path.end(), [&](Point p) { return LethalBelow(stage.map, p.x, p.y); });
    if (!overGap) continue;
    breaks.push_back({stage.Name(), rule::kBlindDrop,
                      "at " + Number(f.takeOffTime) + " s the hero leaves " + At(f.takeOff) +
                          " over a lethal gap and lands at " + At(f.landing) + ", " + Outside(f.view, f.landing) +
                          " at take-off"});
  }
}

// What a sign can teach, and where a stage first asks for it: a move the run makes, or the first object of a
// mechanic, or the first lava.
namespace {

// CheckSigns looks at the mechanics only when move is null, so an entry needs one or the other.
struct Teaching {
  const char* teaches;  // the sign's "teaches" property
  const char* move;     // a move of the run, or null
  std::vector<std::string> mechanics;
};

// The moves must be spelled as the run recorder stores them, and the mechanics as the object kinds
// name them, save "enemy", "lava" and "water", which CheckSigns can fill in itself. A name that
// matches nothing reads as never asked for.
const std::vector<Teaching>& Teachings() {
  static const std::vector<Teaching> all = {
      {"jump", "jump", {}},
      {"air jump", "air jump", {}},
      {"swim", nullptr, {"water"}},
      {"punch", nullptr, {"enemy"}},
      {"shoot", nullptr, {"enemy"}},
      {"push a block", nullptr, {"wood box", "ice block"}},
      {"lever", nullptr, {"lever"}},
      {"vent", nullptr, {"vent"}},
      {"bounce pad", nullptr, {"bounce pad"}},
      {"lift", nullptr, {"lift", "stone ferry"}},
      {"stomper", nullptr, {"stomper"}},
      {"icicle", nullptr, {"icicle"}},
      {"lava", nullptr, {"lava"}},
      {"crumbling stone", nullptr, {"crumbling stone"}},
      {"fireball", nullptr, {"spitter", "fire dispenser", "fire gun", "fireball"}},
      {"wheel", nullptr, {"spiked wheel", "fire wheel"}},
      {"charge", nullptr, {"explosion charge"}},
  };
  return all;
}

}  // namespace

// Finds where the stage first asks for each mechanic, then measures each teaching sign against
// that place. For a sign at x 30, a first use from 29 to 50 passes; 28.5 is too early and 50.5 too
// late.
void CheckSigns(const Stage& stage, const ObjectKinds& kinds, std::vector<Break>& breaks) {
  const StageMap& map = stage.map;
  // The first column of each mechanic in this stage.
  std::map<std::string, float> firstOf;
  // An enemy counts both under its own mechanic and under "enemy". The smallest x wins, whatever
  // the order of the objects: enemies at 40 and 12 leave 12.
  for (const MapObject& o : map.objects)
    if (const ObjectKind* k = kinds.Find(o.type))
      for (const std::string& what : {k->mechanic, k->kind == "enemy" ? std::string("enemy") : std::string()})
        if (!what.empty() && (!firstOf.count(what) || o.x < firstOf[what])) firstOf[what] = o.x;
  // Lava gaps count only when no object has already given "lava" a place.
  for (const Gap& g : LethalGaps(map))
    if (g.lava && !firstOf.count("lava")) firstOf["lava"] = static_cast<float>(g.first);
  // Going column by column finds the leftmost water. The break leaves only the inner loop; the
  // count in the outer condition then ends the search.
  for (int column = 0; column < map.width && !firstOf.count("water"); ++column)
    for (int row = 0; row < map.height; ++row)
      if (map.At(column, row) == Cell::kWater) {
        firstOf["water"] = static_cast<float>(column);
        break;
      }

  for (const MapObject& sign : map.objects) {
    const ObjectKind* k = kinds.Find(sign.type);
    if (!k || k->kind != "sign" || !sign.properties.contains("teaches")) continue;
    const std::string teaches = sign.properties.value("teaches", "");
    const Teaching* t = nullptr;
    for (const Teaching& candidate : Teachings())
      if (teaches == candidate.teaches) t = &candidate;
    const std::string where = "the sign at column " + std::to_string(ObjectColumn(map, sign.x));
    // An unknown lesson is reported, so a misspelt property does not pass unnoticed.
    if (!t) {
      breaks.push_back(
          {stage.Name(), rule::kSignFar, where + " teaches '" + teaches + "', which the lint does not know"});
      continue;
    }
    // -1 stands for not found, and is what the "never asks for" break below tests.
    float use = -1;
    if (t->move) {
      // Without a played run the moves are unknown, so the sign is not judged; CheckRun reports
      // the run itself.
      if (!stage.run.played) continue;
      if (auto u = stage.run.firstUse.find(t->move); u != stage.run.firstUse.end()) use = u->second;
    } else {
      // The earliest of the mechanics counts: with a spitter at 50 and a fire gun at 35,
      // "fireball" is first asked for at 35.
      for (const std::string& m : t->mechanics)
        if (auto f = firstOf.find(m); f != firstOf.end() && (use < 0 || f->second < use)) use = f->second;
    }
    // This test must come first, since -1 would otherwise look like a use far before the sign.
    if (use < 0) {
      breaks.push_back(
          {stage.Name(), rule::kSignFar, where + " teaches " + teaches + ", which the stage never asks for"});
    } else if (use < sign.x - 1) {
      breaks.push_back({stage.Name(), rule::kSignFar,
                        where + " teaches " + teaches + ", first used " + Number(sign.x - use) + " tiles before it"});
    } else if (use - sign.x > kScreen) {
      breaks.push_back({stage.Name(), rule::kSignFar,
                        where + " teaches " + teaches + ", first used " + Number(use - sign.x) +
                            " tiles after it (more than a screen)"});
    }
  }
}

}  // namespace stage_lint
