#include "engine/render/animator_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/animator.h"

namespace engine {

void AnimatorSystem::Animate(float dt) {
  Runtime& rt = Runtime::Current();
  ObjectRegistry& objects = rt.objects;
  // A copy: animators switch objects (and so other animators) on and off while they run.
  batch_.clear();
  for (Animator* a : Animator::Live())
    if (&a->gameObject().registry() == &objects) batch_.emplace_back(a->objectId(), a);
  const float realDt = std::min(rt.time.realDeltaTime, GameTime::kMaxFrameTime);
  for (auto [id, a] : batch_) {
    // Checked by id first: an earlier animator's event may have freed the object outright.
    if (!objects.Get(id) || !a->isActiveAndEnabled()) continue;
    a->Evaluate(a->useUnscaledTime ? realDt : dt);
  }
}

}  // namespace engine
