#pragma once
// A burst of fire: the moment it is created it flings each of its parts once, sparks up to 200 and flames up to 300
// to either side and always upward (one physics step's worth of force each, every number drawn anew). What the
// parts look like, how long they last and whether they burn the hero is the template's.
// Content: {"type": "FireExplosion", "sparks": ["Spark1", "Spark2"], "fire": ["Flame1"]}; each part a child with
//          its own RigidBody.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class RigidBody;
}  // namespace engine

namespace game {

class FireExplosion : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<FireExplosion>& t);

  std::vector<engine::Ref<engine::RigidBody>> sparks;
  std::vector<engine::Ref<engine::RigidBody>> fire;

  void Start() override;
};

}  // namespace game
