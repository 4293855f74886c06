#pragma once
// A lever the hero pulls by walking into it, once per stage. It can open a door, and for a door out of view it
// hands the camera to `camFocus` while the door opens, which also holds the hero's controls. From the pull: the
// camera turns at 0.4 s, the door opens with a shake at 1.2 s, the controls come back at 3.0 s, the camera turns
// back at 3.4 s and follows the hero again at 3.5 s. Without the camera the door opens 0.8 s after the pull.
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

class CameraFollow;

class LeverScript : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<LeverScript>& t);

  engine::Ref<engine::Animator> leverani;  // receives "lever"
  engine::Ref<engine::Animator> doorani;   // receives "active"
  bool isDoor = false;
  bool switchCamFocus = false;
  engine::ObjectRef camFocus;              // what the camera looks at meanwhile
  CameraFollow* camscript = nullptr;       // found on "Main Camera" when the camera is needed
  engine::Ref<engine::AudioSource> leversound;
  engine::Ref<engine::AudioSource> doorsound;

  void OnTriggerEnter(const engine::Collision& other) override;

 private:
  engine::Routine ActivateObj();

  bool canTrigger = true;  // not pulled yet
};

}  // namespace game
