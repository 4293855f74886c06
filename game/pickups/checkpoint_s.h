#pragma once
// A checkpoint post: the first touch of the hero raises its flag, with a sound. It does not move the respawn
// point: a "Spawn1" trigger beside it does that (the hero records where he stands).
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
}  // namespace engine

namespace game {

class CheckpointS : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<CheckpointS>& t);

  engine::ObjectRef flag;                     // the raised flag, off until activation
  engine::Ref<engine::AudioSource> activateS;  // played on activation

  void OnTriggerEnter(const engine::Collision& other) override;

  // Activates the checkpoint as if the hero had touched it (for scene events).
  void SpawnActivate();
  // Back to inactive: flag down, and the next activation may sound again.
  void SpawnDeactivate();

 private:
  bool activated = false;
  bool canSound = true;
};

}  // namespace game
