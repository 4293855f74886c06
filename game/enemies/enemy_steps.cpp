/*
 * Stateless helpers that enemies call to sense ground, turn round and make sounds; a missing check
 * point counts as no ground, a missing audio source as silence.
 */
#include "game/enemies/enemy_steps.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "game/state/game_master.h"

namespace game::enemies {

bool GroundUnder(const engine::ObjectRef& check, float radius, engine::LayerMask ground) {
  const engine::GameObject* point = check.Get();
  if (!point) return false;
  return engine::Physics().OverlapCircle(point->transform().position().xy(), radius, ground) != nullptr;
}

void MirrorX(engine::Transform& transform) {
  engine::Vec3 s = transform.localScale();
  s.x = -s.x;
  transform.SetLocalScale(s);
}

void PlayIfSoundsOn(engine::AudioSource* source) {
  // 0 is the value of isSoundOn that lets sounds play.
  if (source && GameMaster::isSoundOn == 0) source->Play();
}

}  // namespace game::enemies
