#pragma once
// An icicle hanging from a ceiling. From the first frame its zone (`spiki`) has fired it falls, and it is removed
// 3 s later; if it meets the hero or ground first, it shatters: the shatter sound, a spray of shards (`shardsyo`),
// and the spike goes invisible and touches nothing more. Before its zone fires it ignores every touch. What it
// does to the hero is its tag's business.
//
//   Content fields: "spiki" (the zone's SpikeTrigger), "shardsyo" (template of the shatter effect).
//   The object carries a rigid body that does not fall while it hangs, a sprite, a trigger box collider and the
//   shatter's sound source.
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
}  // namespace engine

namespace game {

class SpikeTrigger;

class IceSpike : public engine::Behaviour {
 public:
  static constexpr float kLifeAfterRelease = 3;

  static void Describe(engine::TypeBuilder<IceSpike>& t);

  engine::Ref<SpikeTrigger> spiki;
  engine::PrefabRef shardsyo;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(const engine::Collision& other) override;

 private:
  bool Released() const;
  void Shatter();

  engine::AudioSource* audi = nullptr;
  bool falling = false;    // released and its removal scheduled
  bool shattered = false;  // a hero and ground met in one step shatter it once
};

}  // namespace game
