#pragma once
// Inside the physics: jump-through shapes. A collider marked one-way is solid only to what comes down onto it from
// above: a body that meets it rising, from below or from the side passes through until it has left it, and one that
// is dropped through (RigidBody::DropThroughOneWay) likewise. Not for game code.
#include <box2d/box2d.h>

namespace engine {

namespace one_way {

// The top of a fixture's shape and the bottom of another's, in world units (exact, not the fattened box).
float TopOf(const b2Fixture& f);
float BottomOf(const b2Fixture& f);
bool IsOneWay(const b2Fixture& f);

// A body whose bottom was this far into a one-way top still came from above (the physics' skin and slop).
constexpr float kLanding = 2 * b2_polygonRadius + 2 * b2_linearSlop;

// Whether `other` comes down onto `platform` from above, in a step of `dt` seconds: its bottom at or above the
// top (give or take what one step of its fall sinks it in) and not rising.
bool ComesFromAbove(const b2Fixture& platform, const b2Fixture& other, float dt);

}  // namespace one_way

}  // namespace engine
