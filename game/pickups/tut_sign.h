#pragma once
// A tutorial sign: a speech bubble with its contents shows while the hero stands in front of it. Any of the
// hero's colliders leaving hides it.
#include "engine/core/component.h"
#include "engine/core/refs.h"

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

  void OnTriggerEnter(const engine::Collision& other) override;
  void OnTriggerExit(const engine::Collision& other) override;
};

}  // namespace game
