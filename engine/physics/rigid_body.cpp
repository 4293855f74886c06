/*
 * Keeps a body's settings in plain fields and mirrors them onto a Box2D body while link_ is set.
 * Setters store the value first, so a component without a link still remembers it; getters for
 * motion and place read the Box2D body when there is one and fall back to the fields or the
 * transform. Awake asks the WorldCore for the body, OnEnable tries again if that found no physics,
 * and OnDestroy or the destructor gives it up. Enabling and type changes go through the WorldCore,
 * not straight to Box2D.
 */
#include "engine/physics/rigid_body.h"

#include "engine/content/content_error.h"
#include "engine/core/game_object.h"
#include "engine/physics/body_link.h"
#include "engine/physics/collider.h"
#include "engine/physics/world_core.h"

namespace engine {

namespace {
b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}
}  // namespace

// Matches exactly, case included: "1" gives Kinematic, while "kinematic" returns false and leaves
// out as it was.
bool ParseBodyType(const std::string& text, BodyType& out) {
  if (text == "Dynamic" || text == "0") out = BodyType::Dynamic;
  else if (text == "Kinematic" || text == "1") out = BodyType::Kinematic;
  else if (text == "Static" || text == "2") out = BodyType::Static;
  else return false;
  return true;
}

const char* BodyTypeName(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return "Kinematic";
    case BodyType::Static: return "Static";
    case BodyType::Dynamic: break;
  }
  return "Dynamic";
}

RigidBody::RigidBody() = default;

// Covers a component deleted without OnDestroy. If OnDestroy did run, link_ must be null by now,
// or the body would be removed twice.
RigidBody::~RigidBody() {
  if (link_) link_->core.RemoveRigidBody(*this);
}

void RigidBody::Describe(TypeBuilder<RigidBody>& t) {
  // The type is loaded as text, and OnFieldsLoaded turns it into bodyType_; the two must agree,
  // which is why SetBodyType writes both.
  t.Field("bodyType", &RigidBody::bodyTypeName_)
      .Field("mass", &RigidBody::mass_)
      .Field("useAutoMass", &RigidBody::useAutoMass_)
      .Field("gravityScale", &RigidBody::gravityScale_)
      .Field("linearDrag", &RigidBody::linearDrag_)
      .Field("angularDrag", &RigidBody::angularDrag_)
      .Field("fixedAngle", &RigidBody::fixedAngle_)
      .Field("simulated", &RigidBody::simulated_)
      .Field("continuous", &RigidBody::continuous_);
}

void RigidBody::OnFieldsLoaded() {
  if (!ParseBodyType(bodyTypeName_, bodyType_))
    throw ContentError("", "RigidBody > bodyType",
                       "expected \"Dynamic\", \"Kinematic\" or \"Static\", found \"" + bodyTypeName_ + "\"");
}

void RigidBody::Awake() {
  // The check keeps a repeated call, such as the one from OnEnable, from adding a second body.
  if (!link_)
    if (WorldCore* core = WorldCore::Current()) core->AddRigidBody(*this);
}

void RigidBody::OnEnable() {
  if (!link_) Awake();
  if (!link_) return;
  // Passes simulated_ rather than true, so a body with simulation switched off stays out when its
  // object is enabled.
  link_->core.SetBodyEnabled(*link_, simulated_);
  link_->core.Adopt(*this);
}

void RigidBody::OnDisable() {
  if (link_) link_->core.SetBodyEnabled(*link_, false);
}

void RigidBody::OnDestroy() {
  if (link_) link_->core.RemoveRigidBody(*this);
}

void RigidBody::SetBodyType(BodyType type) {
  bodyType_ = type;
  bodyTypeName_ = BodyTypeName(type);
  if (link_) link_->core.SetBodyType(*link_, ToBox2D(type));
}

Vec2 RigidBody::velocity() const {
  // Without a link this is the last value set, not a simulated one.
  if (!link_) return velocity_;
  b2Vec2 v = link_->body()->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::SetVelocity(Vec2 v) {
  velocity_ = v;
  // Box2D ignores this on a static body, so velocity() then still gives zero although velocity_
  // holds v.
  if (link_) link_->body()->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float RigidBody::angularVelocity() const {
  // Box2D works in radians: 180 degrees per second is stored there as about 3.14.
  return link_ ? link_->body()->GetAngularVelocity() / kDegToRad : angularVelocity_;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (link_) link_->body()->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

float RigidBody::mass() const {
  // Box2D's figure counts when mass comes from the shapes, and for static and kinematic bodies,
  // where it is 0. Without a link the mass_ field is returned even with auto mass on.
  if (link_ && (useAutoMass_ || bodyType_ != BodyType::Dynamic)) return link_->body()->GetMass();
  return mass_;
}

void RigidBody::SetMass(float mass) {
  mass_ = mass;
  if (link_) link_->ApplyMass();
}

void RigidBody::SetUseAutoMass(bool on) {
  useAutoMass_ = on;
  if (link_) link_->ApplyMass();
}

void RigidBody::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (!link_) return;
  link_->body()->SetGravityScale(scale);
  // A sleeping body is not integrated, so without this one resting on the ground would ignore a
  // new scale of -1 until something else woke it.
  link_->body()->SetAwake(true);
}

void RigidBody::SetLinearDrag(float drag) {
  linearDrag_ = drag;
  if (link_) link_->body()->SetLinearDamping(drag);
}

void RigidBody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (link_) link_->body()->SetAngularDamping(drag);
}

void RigidBody::SetFixedAngle(bool on) {
  fixedAngle_ = on;
  if (!link_) return;
  link_->body()->SetFixedRotation(on);  // resets the mass
  // Box2D has just recomputed the mass from the fixtures' densities, so a mass set by hand would
  // be lost without applying it again.
  link_->ApplyMass();
}

void RigidBody::SetSimulated(bool on) {
  simulated_ = on;
  // Switching simulation on must not revive a disabled component; simulated_ is remembered and
  // OnEnable applies it.
  if (link_) link_->core.SetBodyEnabled(*link_, on && isActiveAndEnabled());
}

void RigidBody::SetContinuous(bool on) {
  continuous_ = on;
  if (link_) link_->body()->SetBullet(on);
}

void RigidBody::AddForce(Vec2 force, ForceMode mode) {
  if (!link_) return;
  // With mass 2 and a step of 0.02, a force of 10 adds 0.1 to the velocity, while an impulse of 10
  // adds 5 at once. Box2D applies either to dynamic bodies only.
  b2Vec2 f(force.x, force.y);
  // Box2D integrates a force over the next step: the velocity changes by force x step / mass.
  if (mode == ForceMode::Force) link_->body()->ApplyForceToCenter(f, true);
  else link_->body()->ApplyLinearImpulseToCenter(f, true);
}

bool RigidBody::DropThroughOneWay() {
  return link_ && link_->core.contacts.DropThrough(*link_->body());
}

void RigidBody::AddTorque(float torque, ForceMode mode) {
  if (!link_) return;
  if (mode == ForceMode::Force) link_->body()->ApplyTorque(torque, true);
  else link_->body()->ApplyAngularImpulse(torque, true);
}

void RigidBody::MovePosition(Vec2 position) {
  if (!link_ || bodyType_ == BodyType::Static) return;
  // Only records a target, so position() is unchanged on return, and a second call before the
  // target is used replaces the first.
  link_->hasMoveTarget = true;
  link_->moveTarget.Set(position.x, position.y);
  link_->body()->SetAwake(true);
}

void RigidBody::MoveRotation(float degrees) {
  if (!link_ || bodyType_ == BodyType::Static) return;
  link_->hasMoveAngle = true;
  link_->moveAngle = degrees * kDegToRad;
  link_->body()->SetAwake(true);
}

Vec2 RigidBody::position() const {
  if (!link_) return transform().position().xy();
  // Reads the body, not the transform: after game code moves the transform, this gives the old
  // place until the next step carries the move over.
  b2Vec2 p = link_->body()->GetPosition();
  return {p.x, p.y};
}

float RigidBody::rotation() const {
  return link_ ? link_->body()->GetAngle() / kDegToRad : transform().rotation();
}

void RigidBody::WakeUp() {
  if (link_) link_->body()->SetAwake(true);
}

bool RigidBody::IsSleeping() const { return link_ && !link_->body()->IsAwake(); }

bool RigidBody::IsTouching(const Collider& other) const {
  if (!link_) return false;
  // A body touches through any of its colliders, so the search ends at the first one with a
  // counted contact.
  for (const Collider* c : link_->colliders)
    if (link_->core.contacts.IsTouching(*c, other)) return true;
  return false;
}

}  // namespace engine
