#pragma once
// A tutorial sign: a speech bubble with its contents shows while the hero stands in front of it. Any of the
// hero's colliders leaving hides it, but never before it has been up for `readTime` seconds, so a hero who runs
// past still gets to read it; coming back in front of the sign meanwhile keeps it up.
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

  void OnTriggerEnter(const engine::Collision& other) override;
  void OnTriggerExit(const engine::Collision& other) override;

 private:
  void Hide();
  engine::Routine HideAfter(float wait, int visit);

  float shownAt = 0;
  int visits = 0;  // entries so far: a hide waiting from an earlier visit is called off by a new one
};

}  // namespace game
