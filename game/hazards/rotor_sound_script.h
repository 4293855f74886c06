#pragma once
// Keeps a rotor's own looping sound in step with the sound switch: its sound source is on, and its loop playing,
// exactly while sound effects play, checked as the rotor appears and every frame after, so a rotor that appears
// while sounds are off never hums, and switching sounds off silences every rotor within a frame. The source does
// not start by itself ("playOnAwake" off): this script starts the loop, so the rule holds from the first frame.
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
  void FollowTheSoundSwitch();

  engine::AudioSource* audioS = nullptr;
};

}  // namespace game
