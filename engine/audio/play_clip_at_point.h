#pragma once
// Plays a clip once at a place in the world, belonging to no object (so it plays out even when the object that
// asked is destroyed at once). The game is 2D and has one listener: the position is kept but does not pan.
//   engine::PlayClipAtPoint(swordS, transform().position(), 1);
#include "engine/core/math.h"

namespace engine {

struct AudioClip;

void PlayClipAtPoint(const AudioClip* clip, Vec3 position, float volume = 1);

}  // namespace engine
