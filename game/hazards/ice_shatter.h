#pragma once
// The spray of ice where an icicle broke: when it is made, it lets its shard pieces loose in order, and it is
// removed, shards and all, 4 s later.
//
//   Content fields: "shards" (objects, inactive in the template, each with a rigid body and a Shard).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class IceShatter : public engine::Behaviour {
 public:
  static constexpr float kLifetime = 4;

  static void Describe(engine::TypeBuilder<IceShatter>& t);

  std::vector<engine::ObjectRef> shards;

  void Awake() override;
};

}  // namespace game
