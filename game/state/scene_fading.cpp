#include "game/state/scene_fading.h"

#include <algorithm>

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/core/scene_manager.h"
#include "engine/render/gui.h"
#include "engine/render/texture.h"

namespace game {

void SceneFading::Describe(engine::TypeBuilder<SceneFading>& t) {
  t.Field("fadeOutTexture", &SceneFading::fadeOutTexture)
      .Field("fadeSpeed", &SceneFading::fadeSpeed)
      .Field("drawDepth", &SceneFading::drawDepth)
      .Field("alpha", &SceneFading::alpha)
      .Field("fadeDir", &SceneFading::fadeDir);
}

SceneFading::SceneFading() = default;
SceneFading::~SceneFading() = default;

float SceneFading::BeginFade(int direction) {
  fadeDir = direction;
  return fadeSpeed;
}

void SceneFading::Awake() {
  // Every scene load fades in again from wherever the overlay has got to. The listener holds the object's id,
  // so it does nothing once the fader is gone.
  engine::Ref<SceneFading> self(this);
  engine::Scenes().AddLoadedListener([self](const std::string&, int) {
    if (SceneFading* fader = self.Get()) fader->fadeDir = kFadeIn;
  });
}

void SceneFading::OnGUI() {
  alpha = std::clamp(alpha + static_cast<float>(fadeDir) * fadeSpeed * engine::Time().deltaTime, 0.0f, 1.0f);
  engine::Color color = engine::gui::GetColor();
  color.a = alpha;
  engine::gui::SetColor(color);
  engine::gui::SetDepth(drawDepth);
  const engine::Texture* texture = fadeOutTexture;
  if (!texture) {
    if (!black_) black_ = engine::Texture::FromPixels(1, 1, {0x000000FFu});
    texture = black_.get();
  }
  engine::gui::DrawTexture({0, 0, engine::gui::ScreenWidth(), engine::gui::ScreenHeight()}, texture);
}

}  // namespace game
