#pragma once
// The base of every collider: a shape on an object that touches other colliders.
//
//   Content fields of every collider: "isTrigger" (false: a solid collider; true: a sensor that only reports
//   overlaps), "offset" ([0, 0], in the object's own units), "friction" (0.4), "bounciness" (0), "density" (1,
//   used when the body's mass comes from its colliders), "oneWay" (false; true: a jump-through, solid only to
//   what comes down onto it from above: a body rising into it, or meeting it from below or from the side, passes
//   through until it has left it, and so does one dropped through it with RigidBody::DropThroughOneWay; queries
//   meet it only from above too, see physics_world.h). The component's "enabled" switches it on and off.
//   Run time: the same through isTrigger()/SetTrigger, offset()/SetOffset, ..., attachedRigidBody(),
//   IsTouching(other), IsTouchingLayers(mask).
//
// A collider belongs to the RigidBody on its own object, else to the nearest one on a parent object, else it makes
// a static body of its own that follows its object. Its shape follows the object's world scale (a negative x
// scale mirrors it, offsets included) and its rotation. Category bit = the object's layer.
//
// Contacts reach every active component of the collider's object and, when the collider belongs to a body on a
// parent object, of that object too: OnTriggerEnter / OnTriggerStay (each physics step after the first while
// overlapping) / OnTriggerExit when either collider is a trigger, else OnCollisionEnter / OnCollisionExit.
// Switching a collider off, deactivating its object or destroying it ends its contacts with Exit at once (heard
// by what is still active: the other side, and the body's object when that is a parent). Changing a shape (size,
// offset, isTrigger, the object's scale) remakes it at once; a contact that the new shape still makes carries on
// without Exit and Enter.
#include <memory>

#include "engine/content/type_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace engine {

class RigidBody;
class ShapeSink;
struct ColliderState;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  float density() const { return density_; }
  void SetDensity(float density);
  bool oneWay() const { return oneWay_; }
  void SetOneWay(bool on) { oneWay_ = on; }

  // The body this collider is part of: nullptr when it has no RigidBody (a static body of its own) or is off.
  RigidBody* attachedRigidBody() const;
  bool IsTouching(const Collider& other) const;
  bool IsTouchingLayers(LayerMask mask = LayerMask::All()) const;

  void OnEnable() final;
  void OnDisable() final;

  // For the physics: the collider's shapes in its object's own space (offset applied, scale not).
  virtual void BuildShapes(ShapeSink& sink) const = 0;
  ColliderState& state() const { return *state_; }

 protected:
  template <typename T>
  static void DescribeCommon(TypeBuilder<T>& t) {
    t.Field("isTrigger", &Collider::isTrigger_)
        .Field("offset", &Collider::offset_)
        .Field("friction", &Collider::friction_)
        .Field("bounciness", &Collider::bounciness_)
        .Field("density", &Collider::density_)
        .Field("oneWay", &Collider::oneWay_);
  }
  // Remakes the shapes after a field that shapes them changed.
  void Rebuild();

 private:
  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
  bool oneWay_ = false;
  std::unique_ptr<ColliderState> state_;
};

}  // namespace engine
