/*
 * Hands gravity, the layer matrix, the trigger setting and the fixed step on to the WorldCore it
 * owns, and looks up the current runtime's world for callers that hold no reference to one.
 */
#include "engine/physics/physics_world.h"

#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/physics/world_core.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : core_(std::make_unique<WorldCore>()) {}

// Defined here, where WorldCore is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
  b2Vec2 g = core_->world.GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) { core_->world.SetGravity(b2Vec2(gravity.x, gravity.y)); }

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) { core_->SetLayersCollide(a, b, collide); }

bool PhysicsWorld::LayersCollide(int a, int b) const { return core_->LayersCollide(a, b); }

bool PhysicsWorld::queriesHitTriggers() const { return core_->queriesHitTriggers; }

void PhysicsWorld::SetQueriesHitTriggers(bool on) { core_->queriesHitTriggers = on; }

void PhysicsWorld::AfterFixedUpdate(float dt) { core_->Step(dt); }

long long PhysicsWorld::stepCount() const { return core_->steps; }

PhysicsWorld* PhysicsIfAny() { return Runtime::HasCurrent() ? Runtime::Current().GetSystem<PhysicsWorld>() : nullptr; }

// Throws instead of returning, so the reference a caller gets is never a null one.
PhysicsWorld& Physics() {
  PhysicsWorld* world = PhysicsIfAny();
  if (!world) throw std::logic_error("the running game has no PhysicsWorld");
  return *world;
}

}  // namespace engine
