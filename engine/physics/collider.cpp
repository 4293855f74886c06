/*
 * Connects a collider's fields to the physics world. Enabling attaches it to the current world,
 * and disabling or destroying it detaches it. In between, setters store the new value first and
 * then pass the collider to the core through its link; without a link only the field changes.
 */
#include "engine/physics/collider.h"

#include "engine/physics/body_link.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/world_core.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

Collider::~Collider() {
  // Normally detached by OnDisable before the object goes.
  if (state_->link) state_->link->core.Detach(*this);
}

void Collider::OnEnable() {
  if (WorldCore* core = WorldCore::Current()) core->Attach(*this);
}

void Collider::OnDisable() {
  if (state_->link) state_->link->core.Detach(*this);
}

void Collider::Rebuild() {
  if (state_->link) state_->link->core.Reshape(*this);
}

void Collider::SetTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  Rebuild();
}

void Collider::SetOffset(Vec2 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  Rebuild();
}

// Friction does not alter the outline, so this goes through UpdateMaterial rather than Rebuild.
void Collider::SetFriction(float friction) {
  friction_ = friction;
  if (state_->link) state_->link->core.UpdateMaterial(*this);
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  if (state_->link) state_->link->core.UpdateMaterial(*this);
}

void Collider::SetDensity(float density) {
  density_ = density;
  if (state_->link) state_->link->core.UpdateMaterial(*this);
}

RigidBody* Collider::attachedRigidBody() const { return state_->link ? state_->link->rigidBody() : nullptr; }

// Only this side's link is checked; the tracker itself answers false for another collider whose
// serial is still 0.
bool Collider::IsTouching(const Collider& other) const {
  return state_->link && state_->link->core.contacts.IsTouching(*this, other);
}

bool Collider::IsTouchingLayers(LayerMask mask) const {
  return state_->link && state_->link->core.contacts.IsTouchingLayers(*this, mask);
}

}  // namespace engine
