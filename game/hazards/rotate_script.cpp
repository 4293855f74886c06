/*
 * Each fixed step adds to the local rotation, so a parent's turning comes on top: 90 degrees per
 * second at a 0.02 s step gives 1.8 degrees.
 */
#include "game/hazards/rotate_script.h"

#include "engine/content/type_info.h"
#include "engine/core/transform.h"
#include "engine/time/game_time.h"

namespace game {

void RotateScript::Describe(engine::TypeBuilder<RotateScript>& t) {
  t.Field("speed", &RotateScript::speed).Field("left", &RotateScript::left);
}

void RotateScript::FixedUpdate() {
  const float step = speed * engine::Time().fixedDeltaTime;
  transform().SetLocalRotation(transform().localRotation() + (left ? step : -step));
}

}  // namespace game
