#pragma once
// An end point of an enemy's path, kept in the enemy's template so that a placed enemy brings its path along:
// when it wakes it leaves its parent and stays in the world at its offset from where the parent stands, in world
// units to the right and up whichever way the parent faces by then (a bee may have turned round as it woke).
// Content: {"name": "Point2", "position": [5, 0], "components": [{"type": "PathPoint"}]}
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class PathPoint : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PathPoint>& t);
  void Awake() override;
};

}  // namespace game
