#pragma once
// A vent that blows on a timer: its air stream (`ventObj`, a direct child tagged "Vent") is active exactly while
// it blows, and the hero who touches the stream is pushed by `ventPower`. The first blow starts `startDelay` after
// creation and lasts the designer's `duration`; every later blow lasts 1 s; each starts `ventDelay` after the
// previous one ended. Each blow starts with a puff (`puffS`) when the vent is within a screen of the camera, so the
// player hears the vents he can see and not every vent of the stage.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
}  // namespace engine

namespace game {

class VentScript : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<VentScript>& t);

  float startDelay = 0;   // seconds from creation to the first blow
  float ventDelay = 0;    // seconds between the end of one blow and the start of the next
  float duration = 1;     // the first blow's length; then the running countdown of each blow, 1 after each
  float nextVent = 0;     // game time of the next blow
  engine::Vec2 ventPower{};  // the push the hero takes from the stream
  bool venting = false;
  engine::ObjectRef ventObj;  // the air stream
  engine::Ref<engine::AudioSource> puffS;  // optional
  static constexpr float kHearingDistance = 12;  // units from the camera

  void Awake() override;
  void Update() override;

 private:
  void Puff() const;
};

}  // namespace game
