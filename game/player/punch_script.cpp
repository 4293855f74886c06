#include "game/player/punch_script.h"

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"

namespace game {

void PunchScript::Describe(engine::TypeBuilder<PunchScript>& t) { t.Field("playerPos", &PunchScript::playerPos); }

// A child of the hero would turn with him twice over (his scale and its own): it stands on its own instead.
void PunchScript::Awake() { transform().SetParent(nullptr); }

void PunchScript::OnEnable() {
  const engine::GameObject* hero = playerPos.Get();
  if (!hero) return;
  transform().SetPosition(hero->transform().position());
  transform().SetLocalScale(engine::Vec3{hero->transform().localScale().x, 1, 1});
}

}  // namespace game
