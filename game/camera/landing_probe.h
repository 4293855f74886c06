#pragma once
// What the stage camera reads of the ground ahead of a hero who stands on it: is there a ledge a few steps ahead,
// and how far below his feet lies the ground he would land on past it. Columns of the stage are sounded with
// downward rays half a unit apart against the hero's ground layers.
//
// The way on counts as level (no drop) when, within `kLandingReach` past the edge, a column's ground is at most a
// step below his feet or no higher than a jump above them: that is a gap to jump, not a drop. A wall too high to
// jump ends the search; a column with no ground below (a pit) is skipped.
#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace game {

struct LandingProbe {
  static constexpr float kColumn = 0.5f;        // spacing of the sounded columns
  static constexpr float kStep = 1.1f;          // a fall this deep or less is a step, not a ledge
  static constexpr float kJumpHeight = 3.5f;    // ground up to this far above the feet is within a jump
  static constexpr float kLandingReach = 8.0f;  // how far past the edge a landing is looked for
  static constexpr float kDepth = 16.0f;        // how deep a landing is looked for

  engine::LayerMask ground;

  // The depth below `feet` of the lowest ground he could land on past a ledge that lies at most `edgeReach` ahead
  // in direction `dir` (+1 right, -1 left); 0 when there is no such ledge or the way goes on at his level.
  float DropAhead(engine::Vec2 feet, float dir, float edgeReach) const;
  // How far below `feet` the ground under him lies; a negative number when there is none within kDepth.
  float GroundBelow(engine::Vec2 feet) const { return ColumnDrop(feet.x, feet.y); }

 private:
  // Sounds the column at x from just above the feet: how far below the feet its ground lies, 0 for a column that
  // is solid at the feet's height, a negative number for one with no ground within kDepth.
  float ColumnDrop(float x, float feetY) const;
  // Whether the column at x is solid a jump's height above the feet: a wall he cannot get over.
  bool WallAt(float x, float feetY) const;
};

}  // namespace game
