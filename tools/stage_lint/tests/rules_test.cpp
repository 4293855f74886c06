// Each rule of the stage lint on a small stage that breaks it, beside a twin that keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures.h"
#include "stage_rules.h"

namespace {

using namespace stage_lint;
using namespace stage_lint_test;

// A row of `width` cells with ground (or air) from `height` up; heights[i] = 0 leaves column i open (a pit).
std::string GroundRows(const std::vector<int>& heights, int rows) {
  std::string text;
  for (int row = 0; row < rows; ++row) {
    // Rows count down from the top, so rows - row is the cell's height counted from 1 at the
    // bottom: with 5 rows and a height of 2, rows 3 and 4 are ground and rows 0 to 2 are air.
    for (int h : heights) text += (rows - row <= h) ? '#' : ' ';
    text += '\n';
  }
  return text;
}

// Puts `c` at (column, row) of sketch rows.
std::string Place(std::string rows, int column, int row, char c) {
  size_t at = 0;
  // Skips one newline per row, so the rows may differ in length. The row must exist and the column
  // must lie inside it, since the write below replaces a character and does not widen the row.
  for (int r = 0; r < row; ++r) at = rows.find('\n', at) + 1;
  rows[at + static_cast<size_t>(column)] = c;
  return rows;
}

// A check may report more than one rule, as CheckCopies does for terrain and objects, so a case
// counts the breaks of its own rule alone.
std::vector<Break> Only(const std::vector<Break>& breaks, const std::string& rule) {
  std::vector<Break> found;
  std::copy_if(breaks.begin(), breaks.end(), std::back_inserter(found), [&](const Break& b) { return b.rule == rule; });
  return found;
}

// Each break opens with a newline, so the text can be appended straight to a failure message, and
// an empty list adds nothing.
std::string Listed(const std::vector<Break>& breaks) {
  std::string text;
  for (const Break& b : breaks) text += "\n  " + b.stage + " " + b.rule + ": " + b.detail;
  return text;
}

// A pit five wide in eighteen columns of ground two tiles deep, the hero at the left.
const std::string kPit =
    "P                 \n"
    "                  \n"
    "                  \n"
    "######     #######\n"
    "######     #######\n";

// The stages are built inside the callables, so a case's stages come into being only when the loop
// at the end of the test runs it. `count` is compared exactly and has to be at least 1, because
// the first message is read afterwards.
struct RuleCase {
  const char* what;
  std::string rule;
  std::function<std::vector<Break>()> breaking, keeping;
  const char* mentions;  // a part of the breaking stage's first message
  size_t count = 1;      // breaks of the breaking stage
};

TEST(StageRules, EachRuleCatchesTheStageThatBreaksIt) {
  // Read from the game's own table, so the first case relies on that table having no Gizmo.
  const ObjectKinds kinds = Kinds();
  auto one = [&](void (*check)(const Stage&, std::vector<Break>&), Stage s) {
    std::vector<Break> b;
    check(s, b);
    return b;
  };
  // `order` points into `stages`, a copy this call owns, so the pointers hold until the check
  // returns. The list's order stands for the game's order.
  auto across = [&](void (*check)(const std::vector<const Stage*>&, const ObjectKinds&, std::vector<Break>&),
                    std::vector<Stage> stages) {
    std::vector<const Stage*> order;
    for (const Stage& s : stages) order.push_back(&s);
    std::vector<Break> b;
    check(order, kinds, b);
    return b;
  };
  auto kinded = [&](void (*check)(const Stage&, const ObjectKinds&, std::vector<Break>&), Stage s) {
    std::vector<Break> b;
    check(s, kinds, b);
    return b;
  };
  auto removeBee = [](json& map) {
    auto& objects = LayerNamed(map, "Objects")["objects"];
    objects.erase(std::remove_if(objects.begin(), objects.end(), [](const json& o) { return o["type"] == "Bee"; }),
                  objects.end());
  };
  // A flight from the left rim over the pit to the right rim, and the view the camera showed at take-off.
  auto leap = [](ViewRect view) {
    // Over kPit, take-off is above column 5, the last ground before the pit at columns 6 to 10,
    // and landing is above column 12. The path runs one tile over the ground in half-tile steps;
    // 0.5 is exact in a float, so the point at 12.5 is included.
    Flight f;
    f.takeOff = {5.5f, 2};
    f.landing = {12.5f, 2};
    for (float x = 5.5f; x <= 12.5f; x += 0.5f) f.path.push_back({x, 3});
    f.view = view;
    return f;
  };
  auto withFlight = [](Stage s, Flight f) {
    s.run.played = true;
    s.run.flights.push_back(f);
    return s;
  };
  // kPit's ground starts at row 3, so a dark back from row 3 fills the pit from its rim, while one
  // from row 4 leaves a bare row in all five columns. `fromRow` is captured by value because the
  // returned lambda outlives this call.
  auto pitBack = [](int fromRow) {
    return [fromRow](json& map) { AddDarkBack(map, [&](int c, int r) { return c >= 6 && c <= 10 && r >= fromRow; }); };
  };
  // The view's top is `highest` + 5.625 and the HUD band is its upper 2 tiles. In the 13-row star
  // stage the star's cell tops out at y 13. A highest camera of 7.375 puts the band at 11 to 13,
  // so the star reaches 2.0 into it; 9.375 puts it at 13 to 15, which the star only touches.
  auto camera = [](Stage s, float highest) {
    s.run.played = true;
    s.run.halfHeight = 5.625f;
    s.run.halfWidth = 10;
    s.run.hudBand = 2;
    s.run.cameraHighest = highest;
    return s;
  };
  // Forty uneven columns, more than the 30 shared ones that make a copy.
  const std::string bumps = GroundRows({2, 2, 3, 3, 5, 5, 0, 0, 2, 2, 4, 4, 4, 2, 2, 6, 6, 2, 2, 2,
                                        3, 0, 0, 0, 3, 3, 5, 5, 2, 2, 2, 4, 2, 2, 2, 3, 3, 2, 2, 2},
                                       8);
  const std::string flat = GroundRows(std::vector<int>(40, 2), 8);
  // Every fourth spot gets a walker at row 5, standing on the flat ground that begins at row 6;
  // the others get a coin at row 3. Ten spots make two walkers and eight coins.
  auto coins = [](std::string rows, std::vector<int> at) {
    for (size_t i = 0; i < at.size(); ++i) rows = Place(rows, at[i], i % 4 == 3 ? 5 : 3, i % 4 == 3 ? 'w' : 'C');
    return rows;
  };
  // The two lists share no column, and they span 30 and 37 columns, so no single shift lays one
  // over the other.
  const std::vector<int> spots{3, 5, 8, 12, 15, 19, 22, 26, 29, 33}, otherSpots{1, 2, 4, 9, 11, 16, 25, 27, 35, 38};
  const std::string pickups = "  P Wendlefox\n  C Coin\n  w Walker\n";
  // A sign teaching the vent at column `vent`; a sign at column 6 teaching the jump the run first makes at x `jump`.
  auto ventSign = [](int vent) {
    // The vent overwrites one of the 30 spaces after the sign, so `vent` runs from 1 to 30. The
    // property goes on objects[0], so the sign has to be the map's first object. No run is played
    // here: the distance comes from the vent's own place, 25 - 0 = 25.0 tiles.
    Stage s = Fixture("  T TutSign\n  V Vent\n",
                      Place("T" + std::string(30, ' ') + "\n" + std::string(31, '#') + "\n", vent, 0, 'V'));
    s.map.objects[0].properties["teaches"] = "vent";
    return s;
  };
  auto jumpSign = [](float jump) {
    // The sign stands at x 6.5, the middle of column 6, so a first jump at 2.5 comes 4.0 tiles
    // before it and one at 8.5 comes 2.0 after it.
    Stage s = Fixture("  T TutSign\n", "      T   \n##########\n");
    s.map.objects[0].properties["teaches"] = "jump";
    s.run.played = true;
    s.run.firstUse["jump"] = jump;
    return s;
  };
  // Fixture numbers a stage 1 unless told otherwise; a second stage needs its own number so that a
  // message can tell it from Mountain:1.
  auto stageOf = [](Stage s, int n) {
    s.number = n;
    return s;
  };

  const RuleCase cases[] = {
      {"a template missing from the table of kinds", rule::kUnknownObject,
       [&] { return kinded(CheckObjectKinds, Fixture("  P Wendlefox\n  G Gizmo\n", "P G\n###\n")); },
       [&] { return kinded(CheckObjectKinds, Fixture("  P Wendlefox\n  w Walker\n", "P w\n###\n")); }, "Gizmo"},
      {"a bee of the sketch that the map lost", rule::kSketchObject,
       [&] { return one(CheckSketchObjects, Fixture("  P Wendlefox\n  e Bee\n", "  e \nP   \n####\n", removeBee)); },
       [&] { return one(CheckSketchObjects, Fixture("  P Wendlefox\n  e Bee\n", "  e \nP   \n####\n")); },
       "Bee ('e', sketch line 7) at column 2, row 0"},
      {"a plank alone in the sky and a flower over air", rule::kLoneTile,
       [&] { return one(CheckLoneTiles, Fixture("  P Wendlefox\n", "  X    \n     v \nP  f   \n####  #\n")); },
       [&] {
         return one(
             CheckLoneTiles, Fixture("  P Wendlefox\n", "  X    \n     v \nP  f   \n####  #\n", [](json& m) {
               // The property lists "column,row" pairs split by spaces: 2,0 is the plank and 5,1
               // the flower over the gap. The flower at column 3 stands on ground and needs no
               // entry.
               m["properties"] = json::array({{{"name", "floatingTiles"}, {"type", "string"}, {"value", "2,0 5,1"}}});
             }));
       },
       "a lone wood_planks floats at column 2, row 0", 2},
      {"a pair of flowers over air, and the same pair at the top of a stalk of decorations on the ground",
       rule::kLoneTile, [&] { return one(CheckLoneTiles, Fixture("  P Wendlefox\n", "  ff \n     \nP f  \n#####\n")); },
       [&] { return one(CheckLoneTiles, Fixture("  P Wendlefox\n", "  ff \n  f  \nP f  \n#####\n")); },
       "a lone flower_red floats at column 2, row 0", 2},
      {"a stretch of terrain an earlier stage has", rule::kCopiedTerrain,
       [&] {
         return across(CheckCopies, {stageOf(Fixture("", bumps), 1), stageOf(Fixture("", bumps), 2)});
       },
       [&] {
         return across(CheckCopies, {stageOf(Fixture("", bumps), 1), stageOf(Fixture("", flat), 2)});
       },
       "columns 0-39 have the terrain of Mountain:1's columns 0-39"},
      {"objects where an earlier stage has them", rule::kCopiedObjects,
       [&] {
         return across(CheckCopies, {stageOf(Fixture(pickups, coins(flat, spots)), 1),
                                     stageOf(Fixture(pickups, coins(flat, spots)), 2)});
       },
       [&] {
         // The terrain is the same flat ground in both stages here too, so the spots alone make
         // the difference.
         return across(CheckCopies, {stageOf(Fixture(pickups, coins(flat, spots)), 1),
                                     stageOf(Fixture(pickups, coins(flat, otherSpots)), 2)});
       },
       "place their objects where Mountain:1's"},
      {"a run that does not clear its stage", rule::kRun,
       [&] {
         Stage s = Fixture("  P Wendlefox\n", kPit);
         // The break has to carry this text, since the case looks for a part of it.
         s.run.failure = "the run does not reach the exit";
         return one(CheckRun, s);
       },
       [&] { return one(CheckRun, Fixture("  P Wendlefox\n", kPit)); }, "does not reach the exit"},
      {"a leap over a pit to a landing the view did not show", rule::kBlindDrop,
       [&] {
         // The view ends at x 10 and the landing is at 12.5, hence 2.5 tiles; the twin's view
         // reaches 20.
         return one(CheckBlindDrops, withFlight(Fixture("  P Wendlefox\n", kPit), leap({0, 0, 10, 11})));
       },
       [&] {
         return one(CheckBlindDrops, withFlight(Fixture("  P Wendlefox\n", kPit), leap({0, 0, 20, 11})));
       },
       "2.5 tiles right of the view"},
      {"the same blind leap over ground is no drop over a gap", rule::kBlindDrop,
       [&] {
         return one(CheckBlindDrops, withFlight(Fixture("  P Wendlefox\n", kPit), leap({0, 0, 10, 11})));
       },
       [&] {
         // The size of kPit, 18 by 5, with the pit filled. The landing is still out of view, so
         // only the missing gap keeps the rule.
         return one(CheckBlindDrops, withFlight(Fixture("  P Wendlefox\n", GroundRows(std::vector<int>(18, 2), 5)),
                                                leap({0, 0, 10, 11})));
       },
       "over a lethal gap"},
      {"a pit that shows the backdrop below its rim", rule::kGapVoid,
       [&] { return one(CheckGapVoids, Fixture("  P Wendlefox\n", kPit, pitBack(4))); },
       [&] { return one(CheckGapVoids, Fixture("  P Wendlefox\n", kPit, pitBack(3))); },
       "the pit at columns 6-10 shows no dark void from row 3 down on 5 of its 5 columns"},
      {"lava with the backdrop over it", rule::kGapVoid,
       [&] { return one(CheckGapVoids, Fixture("  P Wendlefox\n", "P     \n##  ##\n##^^##\n")); },
       [&] {
         return one(CheckGapVoids, Fixture("  P Wendlefox\n", "P     \n##  ##\n##^^##\n", [](json& m) {
                      // Row 1 is the opening above the lava, which lies in row 2. Darkness there
                      // is enough, as the lava's own cells need none behind them.
                      AddDarkBack(m, [](int c, int r) { return r == 1 && (c == 2 || c == 3); });
                    }));
       },
       "the lava at columns 2-3"},
      {"a star in the top row with the camera stopped at the map's top", rule::kUnderHud,
       [&] {
         return kinded(CheckHudBand, camera(Fixture("  * Star\n", "  *\n" + GroundRows({2, 2, 2}, 12)), 7.375f));
       },
       [&] {
         return kinded(CheckHudBand, camera(Fixture("  * Star\n", "  *\n" + GroundRows({2, 2, 2}, 12)), 9.375f));
       },
       "Star at column 2, row 0 reaches 2.0 tiles into the HUD band"},
      {"a sign a screen and more before its vent", rule::kSignFar, [&] { return kinded(CheckSigns, ventSign(25)); },
       [&] { return kinded(CheckSigns, ventSign(5)); }, "teaches vent, first used 25.0 tiles after it"},
      {"a sign after the first jump of the run", rule::kSignFar, [&] { return kinded(CheckSigns, jumpSign(2.5f)); },
       [&] { return kinded(CheckSigns, jumpSign(8.5f)); }, "first used 4.0 tiles before it"},
      {"the game's first walker beside a pit", rule::kFirstMeeting,
       [&] { return across(CheckFirstMeetings, {Fixture("  P Wendlefox\n  w Walker\n", Place(kPit, 2, 2, 'w'))}); },
       [&] {
         // This stage has a pit as well, but more than ten columns from the walker, where kPit's
         // begins four columns away.
         return across(
             CheckFirstMeetings,
             {Fixture("  w Walker\n",
                      Place(GroundRows({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 2, 2}, 4), 2, 1, 'w'))});
       },
       "the game's first walker (column 2) has a pit at columns 6-10"},
      {"the game's first vent under a stomper", rule::kFirstMeeting,
       [&] {
         return across(CheckFirstMeetings, {Fixture("  V Vent\n  Z Stomper\n",
                                                    "  Z              \n  V              \n#################\n")});
       },
       [&] {
         // Stage 1 shows the vent alone, so the same pairing in stage 2 is no longer the vent's
         // first meeting. The stomper is new there, and the vent below it must not count against
         // it.
         return across(
             CheckFirstMeetings,
             {Fixture("  V Vent\n", "  V              \n#################\n"),
              stageOf(Fixture("  V Vent\n  Z Stomper\n", "  Z              \n  V              \n#################\n"),
                      2)});
       },
       "a stomper at column 2"},
  };

  for (const RuleCase& c : cases) {
    const std::vector<Break> broken = Only(c.breaking(), c.rule), kept = Only(c.keeping(), c.rule);
    // A wrong count ends the whole test here, which keeps broken[0] from being read on an empty
    // list; the checks after it let the later cases run.
    ASSERT_EQ(broken.size(), c.count) << c.what << Listed(broken);
    EXPECT_NE(broken[0].detail.find(c.mentions), std::string::npos) << c.what << Listed(broken);
    EXPECT_TRUE(kept.empty()) << c.what << ": its twin" << Listed(kept);
  }
}

}  // namespace
