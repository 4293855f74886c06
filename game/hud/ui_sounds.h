#pragma once
// The sounds of the game's screens: a click for every button pressed anywhere, and a sound when the pause screen
// opens (by the button, the keys or the window going away). Lives on the persistent "GameMaster", so menus and
// stages alike are heard; the sound switch mutes both like every other effect.
// Content: {"type": "UiSounds", "clickS": "GameMaster/Click", "pauseS": "GameMaster/Pause"}
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
}  // namespace engine

namespace game {

class UiSounds : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<UiSounds>& t);

  engine::Ref<engine::AudioSource> clickS, pauseS;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool wasPaused = false;
};

}  // namespace game
