#pragma once
// Keeps a rotor's own looping sound in step with the sound switch: its sound source is on exactly while sound
// effects play, checked every frame, so switching sounds off silences every rotor within a frame.
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
}  // namespace engine

namespace game {

class RotorSoundScript : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<RotorSoundScript>& t);

  void Awake() override;
  void Update() override;

 private:
  engine::AudioSource* audioS = nullptr;
};

}  // namespace game
