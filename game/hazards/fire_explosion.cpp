#include "game/hazards/fire_explosion.h"

#include "engine/content/type_info.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/random.h"

namespace game {

namespace {
// Whole numbers in [min, max): sparks fly wider and higher than flames.
struct Fling {
  int xMin, xMax, yMin, yMax;
};
constexpr Fling kSpark{-200, 200, 100, 400};
constexpr Fling kFlame{-300, 300, 100, 350};

void Throw(const std::vector<engine::Ref<engine::RigidBody>>& parts, const Fling& f) {
  engine::RandomSource& random = engine::Random();
  for (const auto& ref : parts) {
    // Both numbers are drawn whether or not the part is there, so one missing part does not change the rest.
    const int x = random.Range(f.xMin, f.xMax);
    const int y = random.Range(f.yMin, f.yMax);
    if (engine::RigidBody* body = ref.Get())
      body->AddForce(engine::Vec2{static_cast<float>(x), static_cast<float>(y)}, engine::ForceMode::Force);
  }
}
}  // namespace

void FireExplosion::Describe(engine::TypeBuilder<FireExplosion>& t) {
  t.Field("sparks", &FireExplosion::sparks).Field("fire", &FireExplosion::fire);
}

// At Start rather than on creation: the parts are children, whose bodies join the world only after this object
// wakes. Start comes before the first physics step, so the fling is the same.
void FireExplosion::Start() {
  Throw(sparks, kSpark);
  Throw(fire, kFlame);
}

}  // namespace game
