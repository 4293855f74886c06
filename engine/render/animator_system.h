#pragma once
// Steps every live animator once a frame, in the animation phase after Update and the timed sequences: in scaled
// game time (time scale 0 holds them) or, for animators that ask for it, in real time.
//   rt.AddSystem(std::make_unique<engine::AnimatorSystem>());
#include <utility>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/system.h"

namespace engine {

class Animator;

class AnimatorSystem : public System {
 public:
  void Animate(float dt) override;

 private:
  std::vector<std::pair<ObjectId, Animator*>> batch_;  // reused each frame
};

}  // namespace engine
