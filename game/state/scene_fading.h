#pragma once
// The screen fader, on the persistent "GameMaster" object: a texture stretched over the whole screen in the
// overlay pass with a changing opacity. It fades the picture in after every scene load and can darken the
// screen before a scene change.
#include <memory>

#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Texture;
}  // namespace engine

namespace game {

class SceneFading : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SceneFading>& t);
  SceneFading();
  ~SceneFading() override;

  static constexpr int kFadeIn = -1;   // the overlay clears
  static constexpr int kHold = 0;
  static constexpr int kDarken = 1;

  const engine::Texture* fadeOutTexture = nullptr;  // content; plain black when none is set
  float fadeSpeed = 0.8f;   // opacity change per second of game time; also the wait after starting a fade
  int drawDepth = -1000;    // overlay depth: lower is drawn later, so this covers everything above it
  float alpha = 1;          // 0 invisible to 1 opaque
  int fadeDir = kFadeIn;

  // Starts fading in `direction` and returns the seconds the caller waits before acting.
  float BeginFade(int direction);

  void Awake() override;
  // Each overlay pass advances the fade by the frame's game time (so a paused game holds it) and draws it.
  void OnGUI() override;

 private:
  std::unique_ptr<engine::Texture> black_;  // stands in when content sets no texture
};

}  // namespace game
