#pragma once
// The HUD's on-screen controls reach the hero through this relay: a template cannot name an object of the scene it
// is placed in, so the controls call these methods on their own object and the relay passes each press on to the
// hero ("Wendlefox"), found when the HUD wakes.
// While the camera looks at a point of interest the hero ignores the direction control; the relay keeps what is
// held and hands it over the moment control returns, so a direction let go meanwhile does not run on by itself.
// A short, quick swipe down on the screen (a finger, or the mouse held down) drops the hero through the
// jump-through ledge he stands on, as Down with Jump does on keys and pads.
// Content: {"type": "HeroButtons"} on the controls' object; an OnScreenButton there with
//          "target": "TouchControls", "press": "MoveHori", "pressArgument": "1", "release": "MoveHori", ...
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/input/swipe_detector.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class WF_Controlls;

class HeroButtons : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<HeroButtons>& t);

  engine::Ref<WF_Controlls> hero;  // found as "Wendlefox" when the content leaves it empty

  void MoveHori(float moveHori);
  void JumpButton(bool isDown);
  void PunchButton();
  void SlingShot();
  void DropThrough();

  void Awake() override;
  void Update() override;

 private:
  float heldHori = 0;          // the direction control as held now
  bool focusWasSwitched = false;
  engine::SwipeDetector swipeDown{{0, 1}};  // canvas y grows downward
};

}  // namespace game
