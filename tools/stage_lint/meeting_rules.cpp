// The game's first meeting with each mechanic: where failing costs nothing, with no lethal gap and no other
// hazard within the screen around it.
#include <map>
#include <set>

#include "map_analysis.h"
#include "stage_rules.h"

namespace stage_lint {

namespace {

constexpr float kHalfScreen = 10;  // tiles either side of the first meeting

struct Meeting {
  const Stage* stage;
  float x;
};

}  // namespace

// Works in two passes: the first settles where each mechanic is met first, the second looks for
// dangers around those places. The order of the stages decides which meeting is first, so it must
// be the order of play.
void CheckFirstMeetings(const std::vector<const Stage*>& inGameOrder, const ObjectKinds& kinds,
                        std::vector<Break>& breaks) {
  std::map<std::string, Meeting> first;  // mechanic -> where the game first shows it
  std::vector<std::string> order;
  for (const Stage* stage : inGameOrder) {
    std::map<std::string, float> here;
    // Objects come in no assumed order, so the smallest x per mechanic is kept.
    for (const MapObject& o : stage->map.objects)
      if (const ObjectKind* k = kinds.Find(o.type); k && !k->mechanic.empty())
        if (!here.count(k->mechanic) || o.x < here[k->mechanic]) here[k->mechanic] = o.x;
    // LethalGaps goes from left to right, so the first lava gap is the leftmost; half a tile more
    // gives the middle of its first column.
    for (const Gap& g : LethalGaps(stage->map))
      if (g.lava && !here.count("lava")) here["lava"] = static_cast<float>(g.first) + 0.5f;
    for (int column = 0; column < stage->map.width && !here.count("water"); ++column)
      for (int row = 0; row < stage->map.height; ++row)
        if (stage->map.At(column, row) == Cell::kWater) {
          here["water"] = static_cast<float>(column) + 0.5f;
          break;
        }
    // An earlier stage keeps its meeting even if a later one shows the mechanic further left.
    for (const auto& [mechanic, x] : here)
      if (!first.count(mechanic)) {
        first[mechanic] = {stage, x};
        order.push_back(mechanic);
      }
  }

  for (const std::string& mechanic : order) {
    const Meeting& m = first[mechanic];
    const StageMap& map = m.stage->map;
    const float from = m.x - kHalfScreen, to = m.x + kHalfScreen;
    std::set<std::string> near;
    for (const Gap& g : LethalGaps(map)) {
      // Lava cannot count against its own first meeting, but a pit near it does.
      if (mechanic == "lava" && g.lava) continue;
      // A gap fills its columns up to last + 1. For a meeting at 30.5 the span is 20.5 to 40.5: a
      // gap ending in column 20 reaches 21 and counts, one ending in column 19 does not.
      if (g.last + 1 > from && g.first < to)
        near.insert(std::string(g.lava ? "lava" : "a pit") + " at columns " + std::to_string(g.first) + "-" +
                    std::to_string(g.last));
    }
    for (const MapObject& o : map.objects) {
      const ObjectKind* k = kinds.Find(o.type);
      if (k && k->kind == "hazard" && k->mechanic != mechanic && o.x >= from && o.x <= to)
        near.insert("a " + k->mechanic + " at column " + std::to_string(ObjectColumn(map, o.x)));
    }
    if (near.empty()) continue;
    std::string list;
    for (const std::string& n : near) list += (list.empty() ? "" : ", ") + n;
    breaks.push_back({m.stage->Name(), rule::kFirstMeeting,
                      "the game's first " + mechanic + " (column " + std::to_string(ObjectColumn(map, m.x)) + ") has " +
                          list + " within its screen"});
  }
}

}  // namespace stage_lint
