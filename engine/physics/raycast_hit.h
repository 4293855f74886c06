#pragma once
// The first thing a line, ray or circle query met: `if (auto hit = engine::Physics().Raycast(...))`.
//   collider  the collider that was hit (nullptr: nothing was hit; the hit then converts to false)
//   point     where the line met it, in world units
//   normal    the surface normal there, pointing back toward the query's start
//   distance  how far along the line from its start, in world units
//   fraction  the same as a share of the line's length (0 at the start, 1 at the end)
// A query that starts inside a collider hits it at distance 0 with the normal opposite to the direction.
#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;

  explicit operator bool() const { return collider != nullptr; }
  // The hit collider's object (nullptr when nothing was hit).
  GameObject* gameObject() const;
};

}  // namespace engine
