#pragma once
// Box2D aborts on a position or an angle that is not a finite number. An object can get one from content or from
// offsets added past the range of floats (a child far out under a parent far out); the physics holds such a body at
// the world's edge, a million units out, far beyond any stage, instead.
#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace engine {

constexpr float kWorldEdge = 1e6f;

inline float InsideWorld(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -kWorldEdge, kWorldEdge); }
inline b2Vec2 InsideWorld(float x, float y) { return b2Vec2(InsideWorld(x), InsideWorld(y)); }
inline float FiniteAngle(float radians) { return std::isfinite(radians) ? radians : 0.0f; }

}  // namespace engine
