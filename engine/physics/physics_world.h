#pragma once
// The physics of the running game, on Box2D. Add it once: `rt.AddSystem(std::make_unique<PhysicsWorld>())`;
// game code reaches it through `engine::Physics()`. 1 unit = 1 metre; gravity (0, -9.81) unless set. Add it before
// the objects that use it: a body or collider switched on while the runtime has none stays out of the physics.
//
// Each fixed step (AfterFixedUpdate): bodies whose transforms were moved by game code or by a moving parent are
// teleported there (velocity kept); the world steps (8 velocity, 3 position iterations); dynamic and kinematic
// bodies write their world position and rotation back to their transforms, children before parents so that a body
// on a moving parent keeps being carried by it; then the contacts of the step are dispatched: every Enter, then
// every Stay, then every Exit. Trigger contacts between two bodies that are not dynamic (which Box2D never makes,
// e.g. a projectile moved by its position into static ground) are found here too and reported the same way; two
// solid colliders that are both not dynamic never collide. Callbacks run after Box2D's step, so whatever they
// change (body types, colliders on or off, objects switched off or destroyed) is applied at once and safely.
//
// Layers: a collider's category is its object's layer. Which layers meet is a matrix, all pairs by default,
// changed with SetLayersCollide. Queries test against a layer mask and include triggers unless
// SetQueriesHitTriggers(false); they return the nearest hit (OverlapCircle: the overlapping collider made first).
// One-way colliders (a jump-through ledge) are met by queries only from above, as bodies meet them: by a circle
// whose centre is over their top, by a line or ray going down from over their top, and by GroundUnder only at or
// under the bottom it looks under; nothing is ever inside one.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/system.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class WorldCore;

// Where ground was found under a flat bottom (PhysicsWorld::GroundUnder): the collider, the highest point of its
// surface under the bottom, the surface's normal there (straight up on flat ground, tilted on a slope), and the
// height a body's polygon with that bottom settles at (the physics keeps a hair of skin between resting shapes).
struct GroundHit {
  Collider* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float restY = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld : public System {
 public:
  static constexpr float kDefaultGravity = -9.81f;
  static constexpr float kMaxRayLength = 100000;  // a ray of "unlimited" length ends here

  PhysicsWorld();
  ~PhysicsWorld() override;

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  // The collision matrix: whether objects on layers a and b touch (both ways).
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool on);

  // A collider of a layer in `mask` overlapping the circle, or nullptr.
  Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::All()) const;
  // The first collider of a layer in `mask` on the line from `from` to `to`.
  RaycastHit Linecast(Vec2 from, Vec2 to, LayerMask mask = LayerMask::All()) const;
  // What a query does with triggers: what SetQueriesHitTriggers says, or skip them (solid colliders only).
  enum class Triggers { AsSet, Skip };
  // The first collider of a layer in `mask` along `direction` (need not be of unit length) within `distance`.
  RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance = kMaxRayLength, LayerMask mask = LayerMask::All(),
                     Triggers triggers = Triggers::AsSet) const;

  // The ground a flat bottom spanning x from `left` to `right` at height `footY` stands on: the highest solid
  // surface of a layer in `mask` under it, looked for from `above` over the bottom down to `below` under it, which
  // is where a body with that bottom comes to rest when it is set down there (on a slope it rests on one corner,
  // on a peak on the peak). Triggers never count, and a shape that `above` over the bottom is already inside of is
  // passed by.
  // Whether a solid collider of a layer in `mask` near that bottom (in the same box) has a tilted or round side:
  // a slope may be there. Much cheaper than GroundUnder (no rays), so walkers on flat ground look only this far.
  bool TiltedNear(float left, float right, float footY, float above, float below,
                  LayerMask mask = LayerMask::All()) const;
  GroundHit GroundUnder(float left, float right, float footY, float above, float below,
                        LayerMask mask = LayerMask::All()) const;

  // One physics step of dt seconds (the runtime calls it after FixedUpdate).
  void AfterFixedUpdate(float dt) override;
  long long stepCount() const;

  WorldCore& core() const { return *core_; }

 private:
  std::unique_ptr<WorldCore> core_;
};

// The current runtime's physics world; throws std::logic_error when the runtime has none.
PhysicsWorld& Physics();
// The same, or nullptr when there is no running game or it has no physics (a component that can do without).
PhysicsWorld* PhysicsIfAny();

}  // namespace engine
