#pragma once
// A tutorial sign: a speech bubble with its contents shows while the hero stands in front of it. Any of the
// hero's colliders leaving hides it, but never before it has been up for `readTime` seconds, so a hero who runs
// past still gets to read it; coming back in front of the sign meanwhile keeps it up.
// The bubble teaches one thing (`teaches`, one of sign_lessons.h): the lesson's picture beside the control that
// does it, drawn for the device the player used last: the key on a keyboard, the on-screen button for a finger or
// the mouse, the button of a gamepad.
// Content: the template TutSign; in Tiled its custom property `teaches` (string), e.g. "air jump".
#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class TutSign : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<TutSign>& t);

  engine::ObjectRef bubble;    // the speech bubble
  engine::ObjectRef contents;  // what the bubble shows
  float readTime = 2.5f;       // seconds the bubble stays up at the least, in game time
  std::string teaches = "jump";
  engine::ObjectRef lessons;   // in the contents: one picture per lesson, each named after its lesson
  engine::ObjectRef controls;  // in the contents: one child per control ("Jump"), each with "Keys", "Touch", "Pad"
  engine::ObjectRef twice;     // in the contents: the mark of a control pressed twice

  // The control's picture shown now: "Keys", "Touch" or "Pad".
  const std::string& shownDevice() const { return device; }

  void OnFieldsLoaded() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(const engine::Collision& other) override;
  void OnTriggerExit(const engine::Collision& other) override;

 private:
  void Hide();
  engine::Routine HideAfter(float wait, int visit);
  void ShowDevice();

  float shownAt = 0;
  int visits = 0;  // entries so far: a hide waiting from an earlier visit is called off by a new one
  engine::ObjectRef control;  // the lesson's control, among `controls`
  std::string device;
};

}  // namespace game
