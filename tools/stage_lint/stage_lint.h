#pragma once
// The stage lint's model: a stage as the rules see it (its map, its sketch, what its three-star run showed), the
// breaks the rules find, and the figures of its row in the report. The rules themselves are in stage_rules.h.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "object_kinds.h"
#include "sketch_format.h"
#include "stage_map.h"

namespace stage_lint {

struct Point {
  float x = 0, y = 0;
};

struct ViewRect {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Holds(Point p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};

// One time the hero left the ground or the water (a jump, a walk off a ledge, a bounce, a vent's push) until he
// stood, swam or died again.
struct Flight {
  float takeOffTime = 0;
  Point takeOff, landing;
  ViewRect view;            // what the camera showed at take-off
  std::vector<Point> path;  // the hero's feet, every frame of the flight
  bool died = false;        // the flight ended in a death, not a landing
};

// What the stage's committed three-star run showed when played through the real game.
struct RunRecord {
  bool played = false;
  std::string failure;     // why the run could not be played, or what it did not reach
  float exitSeconds = -1;  // game time when the hero reached the exit
  int stars = 0;
  std::vector<Flight> flights;
  std::map<std::string, float> firstUse;  // a move ("jump", "air jump", "swim", "punch", "shoot") -> hero x
  // The camera: the lowest its centre may go and the highest (its bounds, the HUD band included), the view's half
  // size, and the band the HUD covers along the top of the view.
  float cameraLowest = 0, cameraHighest = 0, halfWidth = 0, halfHeight = 0, hudBand = 0;
};

struct Stage {
  std::string world;  // "Mountain"
  int number = 0;
  StageMap map;
  std::optional<stage_sketch::Sketch> sketch;
  RunRecord run;

  std::string Name() const { return world + ":" + std::to_string(number); }
};

struct Break {
  std::string stage;  // "Mountain:4", or a world ("Mountain") for a world's targets
  std::string rule;
  std::string detail;
};

// The figures of a stage's row.
struct Figures {
  int tiles = 0;
  float runSeconds = -1;
  float screens = 0;
  int enemies = 0, hazards = 0, pickups = 0, checkpoints = 0, hiddenRooms = 0;
  int stars = 0, starsOnPoolBed = 0;
  float PerScreen(int n) const { return screens > 0 ? static_cast<float>(n) / screens : 0; }
};

}  // namespace stage_lint
