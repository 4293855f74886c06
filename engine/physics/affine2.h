#pragma once
// Inside the physics: a 2D affine map (2x2 matrix and offset), for carrying a collider's shape from its object's
// space into its body's space in one go.
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;  // columns (a, c) and (b, d): x' = a*x + b*y + tx, y' = c*x + d*y + ty
  float tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  float Determinant() const { return a * d - b * c; }
  // The longer of the images of the two unit axes: how much a circle's radius grows.
  float RadiusScale() const { return std::max(std::hypot(a, c), std::hypot(b, d)); }

  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
  }
  bool Near(const Affine2& o, float eps = 1e-5f) const {
    return std::fabs(a - o.a) < eps && std::fabs(b - o.b) < eps && std::fabs(c - o.c) < eps &&
           std::fabs(d - o.d) < eps && std::fabs(tx - o.tx) < eps && std::fabs(ty - o.ty) < eps;
  }

  // Translate(position) * Rotate(degrees) * Scale(scale), the way a transform places its children.
  static Affine2 Local(Vec2 position, float degrees, Vec2 scale) {
    float r = degrees * kDegToRad;
    float cs = degrees == 0 ? 1.0f : std::cos(r), sn = degrees == 0 ? 0.0f : std::sin(r);
    return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
  }
  // The inverse of a rigid placement (position and rotation only).
  static Affine2 InverseRigid(Vec2 position, float degrees) {
    float r = degrees * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    // R^-1 = R^T; t' = -R^T p
    return {cs, sn, -sn, cs, -(cs * position.x + sn * position.y), -(-sn * position.x + cs * position.y)};
  }
  // An object's space to the world, as Transform::TransformPoint maps it.
  static Affine2 World(const Transform& t) {
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    Affine2 local = Local(p.xy(), t.localRotation(), {s.x, s.y});
    const Transform* up = t.parent();
    return up ? World(*up) * local : local;
  }
};

}  // namespace engine
