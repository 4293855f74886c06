#pragma once
// The rules of a good stage, each a function that adds what it finds to `breaks` (docs/stage-lint.md explains
// every rule and how to mend its breaks). Rules of one stage read its map, sketch and run; rules across stages
// take them in the game's order (Mountain 1 to 14, Dungeon, Winter) and report a break on the later stage.
#include <string>
#include <vector>

#include "stage_lint.h"

namespace stage_lint {

namespace rule {
inline const std::string kUnknownObject = "unknown-object";
inline const std::string kSketchObject = "sketch-object";
inline const std::string kLoneTile = "lone-tile";
inline const std::string kCopiedTerrain = "copied-terrain";
inline const std::string kCopiedObjects = "copied-objects";
inline const std::string kRun = "run";
inline const std::string kBlindDrop = "blind-drop";
inline const std::string kGapVoid = "gap-void";
inline const std::string kUnderHud = "under-hud";
inline const std::string kSignFar = "sign";
inline const std::string kFirstMeeting = "first-meeting";
}  // namespace rule

// Every template a stage places is in the table of kinds.
void CheckObjectKinds(const Stage& stage, const ObjectKinds& kinds, std::vector<Break>& breaks);
// Every object the sketch draws stands in the map, where the sketch puts it (within a tile and a half).
void CheckSketchObjects(const Stage& stage, std::vector<Break>& breaks);
// No decoration floats with nothing under (or over) it, and no platform tile floats alone, unless the map's
// "floatingTiles" property names its cell.
void CheckLoneTiles(const Stage& stage, std::vector<Break>& breaks);
// No stage shares 30 columns of terrain, or the same objects at the same relative spots, with an earlier one.
void CheckCopies(const std::vector<const Stage*>& inGameOrder, const ObjectKinds& kinds, std::vector<Break>& breaks);
// The run played and reached the exit (every rule that reads the run needs it).
void CheckRun(const Stage& stage, std::vector<Break>& breaks);
// Every flight of the run over a lethal gap lands inside the view the camera showed at take-off.
void CheckBlindDrops(const Stage& stage, std::vector<Break>& breaks);
// Every column of a lethal gap shows a dark void from its rim down to the bottom of the map.
void CheckGapVoids(const Stage& stage, std::vector<Break>& breaks);
// Nothing a player must see lies in the HUD band at every camera position the bounds allow.
void CheckHudBand(const Stage& stage, const ObjectKinds& kinds, std::vector<Break>& breaks);
// Every teaching sign stands within a screen before the first use of what it teaches.
void CheckSigns(const Stage& stage, const ObjectKinds& kinds, std::vector<Break>& breaks);
// The game's first meeting with each mechanic has no lethal gap and no other hazard within its screen.
void CheckFirstMeetings(const std::vector<const Stage*>& inGameOrder, const ObjectKinds& kinds,
                        std::vector<Break>& breaks);

// The figures of a stage's row.
Figures Measure(const Stage& stage, const ObjectKinds& kinds);

}  // namespace stage_lint
