#pragma once
// Small value types shared by the whole engine: points, vectors and colours.
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vec2 can be passed where a Vec3 is expected and lands at z 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
};

// Two positions are the same place when they are less than 0.00001 units apart.
constexpr bool SamePosition(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
constexpr bool SamePosition(Vec2 a, Vec2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

// Moves `from` toward `to` by at most `maxStep`, landing exactly on `to` when it is closer.
inline Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  Vec3 d = to - from;
  float dist = d.Magnitude();
  // The zero test matters when maxStep is negative: without it, equal points would divide by zero
  // below.
  if (dist <= maxStep || dist == 0.0f) return to;
  // From (0, 0, 0) to (3, 4, 0) with maxStep 2, dist is 5 and the factor 0.4, giving (1.2, 1.6,
  // 0).
  return from + d * (maxStep / dist);
}
inline Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
  Vec2 d = to - from;
  float dist = d.Magnitude();
  if (dist <= maxStep || dist == 0.0f) return to;
  return from + d * (maxStep / dist);
}

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Eases `current` toward `target` as a critically damped spring that covers most of the way in about `smoothTime`
// seconds: it sets off gently, slows down as it arrives and never overshoots. `velocity` is the spring's state,
// kept by the caller from step to step. The step is solved exactly for its length, so a fixed step gives the same
// path however the frames fall. Far from the target the spring runs at most `maxSpeed` units per second.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                        float maxSpeed = 1e30f) {
  if (dt <= 0) return current;
  if (smoothTime <= 0) {
    velocity = 0;
    return target;
  }
  const float omega = 2 / smoothTime;
  const float reach = maxSpeed * smoothTime;
  const float aim = current - Clamp(current - target, -reach, reach);  // a nearer target keeps the speed down
  const float change = current - aim;
  const float decay = std::exp(-omega * dt);
  const float drift = (velocity + omega * change) * dt;
  float next = aim + (change + drift) * decay;
  velocity = (velocity - omega * drift) * decay;
  if ((target - current > 0) == (next > target)) {  // arrived this step: stop on the target
    next = target;
    velocity = 0;
  }
  return next;
}
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
