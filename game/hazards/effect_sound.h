#pragma once
// The sound of an effect: each time its object is switched on (a spawned effect: as it appears), it plays the
// object's sound source, while sounds are on.
// Content: {"type": "EffectSound"} beside an AudioSource with the clip.
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class EffectSound : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<EffectSound>& t);
  void OnEnable() override;
};

}  // namespace game
