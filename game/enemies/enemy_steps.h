#pragma once
// Steps every enemy kind shares: the ground circle under its ground check point, the mirror of a turn, and a
// sound played only while sounds are on.
#include "engine/core/refs.h"

namespace engine {
class Transform;
class AudioSource;
}  // namespace engine

namespace game::enemies {

// Whether a circle of `radius` round the check point's (x, y) overlaps a collider on the `ground` layers.
bool GroundUnder(const engine::ObjectRef& check, float radius, engine::LayerMask ground);
// Negates the x of the local scale, so the sprite and every child sensor and point turn with it.
void MirrorX(engine::Transform& transform);
void PlayIfSoundsOn(engine::AudioSource* source);

}  // namespace game::enemies
