// Copies between stages: a stretch of terrain, or the same objects at the same relative spots, shared with an
// earlier stage of the game.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "stage_rules.h"

namespace stage_lint {

namespace {

constexpr int kRun = 30;             // columns
constexpr int kMayDiffer = 3;        // of every kRun columns (10 %)
constexpr int kChangesOfGround = 3;  // a stretch of plain ground shared by chance is no copy
constexpr int kMinObjects = 6;       // objects in a stretch before a copy of them is told from chance
constexpr float kObjectShare = 0.75f;
constexpr int kObjectRise = 2;  // rows a copied stretch of objects may have moved up or down

// A column's terrain as a player meets it, bottom up: each surface he can stand on (solid ground, water, lava)
// by its height, and whether the column is open to the pit below. A ceiling hanging from the top of the map does
// not count, so two stages of different heights still compare; a column solid from top to bottom is a wall.
using Profile = std::string;
const Profile kWall = "wall";

std::vector<Profile> Profiles(const StageMap& map) {
  std::vector<Profile> columns;
  for (int x = 0; x < map.width; ++x) {
    int ceiling = 0;
    while (ceiling < map.height && map.At(x, ceiling) == Cell::kSolid) ++ceiling;
    if (ceiling == map.height) {
      columns.push_back(kWall);
      continue;
    }
    Profile p;
    for (int row = map.height - 1; row >= ceiling; --row) {
      const Cell c = map.At(x, row), above = map.At(x, row - 1);
      if (c == Cell::kAir || above != Cell::kAir || row - 1 < ceiling) continue;
      p += (c == Cell::kSolid ? 'S' : c == Cell::kWater ? 'W' : 'L') + std::to_string(map.height - 1 - row) + " ";
    }
    if (map.At(x, map.height - 1) == Cell::kAir) p += "pit";
    columns.push_back(p);
  }
  return columns;
}

// A stage's columns as numbers shared by all stages (equal numbers, equal profiles), with the count of changes
// of ground up to each column, so that a window's changes are one subtraction.
struct Terrain {
  std::vector<int> columns;
  std::vector<int> changesBefore;  // changes between neighbouring columns left of each column
  int Changes(int from, int to) const { return changesBefore[to - 1] - changesBefore[from]; }
};

Terrain Numbered(const std::vector<Profile>& profiles, std::map<Profile, int>& numbers) {
  Terrain t;
  int changes = 0;
  for (size_t i = 0; i < profiles.size(); ++i) {
    const int n = numbers.emplace(profiles[i], static_cast<int>(numbers.size())).first->second;
    if (i > 0 && n != t.columns.back() && profiles[i] != kWall && profiles[i - 1] != kWall) ++changes;
    t.columns.push_back(n);
    t.changesBefore.push_back(changes);
  }
  return t;
}

struct Span {
  int first, last, offset;  // columns of the later stage; the earlier stage's column is first + offset
};

// Merges the windows found at one offset into spans of the later stage's columns.
void AddSpans(const std::vector<bool>& covered, int offset, std::vector<Span>& spans) {
  for (int i = 0; i < static_cast<int>(covered.size());) {
    if (!covered[i]) {
      ++i;
      continue;
    }
    const int first = i;
    while (i < static_cast<int>(covered.size()) && covered[i]) ++i;
    spans.push_back({first, i - 1, offset});
  }
}

std::vector<Span> SharedTerrain(const Terrain& later, const Terrain& earlier, int wall) {
  std::vector<Span> spans;
  const int n = static_cast<int>(later.columns.size()), m = static_cast<int>(earlier.columns.size());
  for (int offset = -n + kRun; offset <= m - kRun; ++offset) {
    const int from = std::max(0, -offset), to = std::min(n, m - offset);
    if (to - from < kRun) continue;
    std::vector<bool> same(n, false), covered(n, false);
    for (int i = from; i < to; ++i)
      same[i] = later.columns[i] == earlier.columns[i + offset] && later.columns[i] != wall;
    int inWindow = 0;
    for (int i = from; i < to; ++i) {
      inWindow += same[i];
      if (i - kRun >= from) inWindow -= same[i - kRun];
      const int start = i - kRun + 1;
      if (start < from || inWindow < kRun - kMayDiffer) continue;
      // Both stretches must have shape: a few differing columns must not lend plain ground the other's features.
      if (std::min(later.Changes(start, i + 1), earlier.Changes(start + offset, i + 1 + offset)) < kChangesOfGround)
        continue;
      std::fill(covered.begin() + start, covered.begin() + i + 1, true);
    }
    AddSpans(covered, offset, spans);
  }
  return spans;
}

struct Placed {
  std::string type;
  int column, row;  // row from the bottom
};

std::vector<Placed> Objects(const StageMap& map, const ObjectKinds& kinds) {
  std::vector<Placed> placed;
  for (const MapObject& o : map.objects) {
    const ObjectKind* k = kinds.Find(o.type);
    if (k && k->kind == "marker") continue;  // the hero, the camera, the exit: every stage has them
    placed.push_back({o.type, static_cast<int>(o.x), static_cast<int>(o.y + 0.01f)});
  }
  return placed;
}

std::vector<Span> SharedObjects(const std::vector<Placed>& later, const std::vector<Placed>& earlier, int laterWidth) {
  // Only the shifts that line up enough pairs of objects of one template can hold a copy.
  std::map<std::pair<int, int>, int> pairsAt;  // (offset, rise) -> pairs of objects it lines up
  std::set<std::tuple<std::string, int, int>> there;
  for (const Placed& e : earlier) {
    there.insert({e.type, e.column, e.row});
    for (const Placed& l : later)
      if (l.type == e.type && std::abs(e.row - l.row) <= kObjectRise) ++pairsAt[{e.column - l.column, e.row - l.row}];
  }
  std::vector<Span> spans;
  for (const auto& [shift, pairs] : pairsAt) {
    if (pairs < kMinObjects) continue;
    const auto [offset, rise] = shift;
    std::vector<int> all(laterWidth, 0), found(laterWidth, 0);
    std::vector<std::set<std::string>> types(laterWidth);
    for (const Placed& p : later) {
      if (p.column < 0 || p.column >= laterWidth) continue;
      ++all[p.column];
      if (there.count({p.type, p.column + offset, p.row + rise})) {
        ++found[p.column];
        types[p.column].insert(p.type);
      }
    }
    std::vector<bool> covered(laterWidth, false);
    for (int start = 0; start + kRun <= laterWidth; ++start) {
      int a = 0, f = 0;
      std::set<std::string> kindsFound;
      for (int i = start; i < start + kRun; ++i) {
        a += all[i];
        f += found[i];
        kindsFound.insert(types[i].begin(), types[i].end());
      }
      if (f >= kMinObjects && f >= kObjectShare * a && kindsFound.size() >= 2)
        std::fill(covered.begin() + start, covered.begin() + start + kRun, true);
    }
    AddSpans(covered, offset, spans);
  }
  return spans;
}

// The longest span, reported once per pair of stages.
void Report(const Stage& later, const Stage& earlier, const std::string& rule, const std::string& what,
            const std::vector<Span>& spans, std::vector<Break>& breaks) {
  if (spans.empty()) return;
  const Span& s = *std::max_element(spans.begin(), spans.end(),
                                    [](const Span& a, const Span& b) { return a.last - a.first < b.last - b.first; });
  breaks.push_back({later.Name(), rule,
                    "columns " + std::to_string(s.first) + "-" + std::to_string(s.last) + " " + what + " " +
                        earlier.Name() + "'s columns " + std::to_string(s.first + s.offset) + "-" +
                        std::to_string(s.last + s.offset)});
}

}  // namespace

void CheckCopies(const std::vector<const Stage*>& inGameOrder, const ObjectKinds& kinds, std::vector<Break>& breaks) {
  std::map<Profile, int> numbers{{kWall, 0}};
  std::vector<Terrain> terrain;
  std::vector<std::vector<Placed>> objects;
  for (const Stage* s : inGameOrder) {
    terrain.push_back(Numbered(Profiles(s->map), numbers));
    objects.push_back(Objects(s->map, kinds));
  }
  for (size_t later = 1; later < inGameOrder.size(); ++later)
    for (size_t earlier = 0; earlier < later; ++earlier) {
      const Stage& a = *inGameOrder[later];
      const Stage& b = *inGameOrder[earlier];
      Report(a, b, rule::kCopiedTerrain, "have the terrain of", SharedTerrain(terrain[later], terrain[earlier], 0),
             breaks);
      Report(a, b, rule::kCopiedObjects, "place their objects where",
             SharedObjects(objects[later], objects[earlier], a.map.width), breaks);
    }
}

}  // namespace stage_lint
