/*
 * Instantiates the prefab at the spawner's position with x shifted at random: spread 2 at x 10
 * gives 8 to 12.
 */
#include "engine/loaders/spawner.h"

#include "engine/core/api.h"
#include "engine/platform/random.h"

namespace engine {

void Spawner::Spawn() {
  Vec3 at = transform().position();
  at.x += Random().Range(-spread, spread);
  Instantiate(prefab, at);
}

}  // namespace engine
