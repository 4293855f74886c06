#pragma once
// A rigid body: the object moves under physics (Dynamic), follows its velocity (Kinematic) or stays put (Static).
// The colliders on its object and on child objects without a body of their own make its shape.
//
//   Content fields: "bodyType" ("Dynamic", "Kinematic" or "Static"), "mass" (1), "useAutoMass" (false: mass from
//   the colliders' densities instead), "gravityScale" (1), "linearDrag" (0), "angularDrag" (0.05), "fixedAngle"
//   (false: rotation frozen), "simulated" (true), "continuous" (false: continuous collision, for fast bodies).
//   Run time: bodyType()/SetBodyType, velocity()/SetVelocity (units per second), angularVelocity()/
//   SetAngularVelocity (degrees per second), mass()/SetMass (scales the colliders' densities), gravityScale,
//   fixedAngle, simulated, AddForce(force, ForceMode::Force) adds one physics step's worth (impulse = force x step),
//   AddForce(impulse, ForceMode::Impulse) changes the velocity at once, AddTorque likewise, MovePosition/
//   MoveRotation (kinematic: travel there during the next step, sweeping what it passes), position()/rotation() of
//   the body, WakeUp/IsSleeping, IsTouching, DropThroughOneWay (falls through the one-way colliders it stands on;
//   false when it stands on none).
//
// Changes take effect at once, also from inside contact callbacks (these run after the physics step). Moving the
// object's transform (or a parent's) teleports the body at the next step and keeps its velocity.
#include <string>

#include "engine/content/type_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class BodyLink;
class Collider;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

// "Dynamic", "Kinematic", "Static" (also "0", "1", "2"); false for anything else.
bool ParseBodyType(const std::string& text, BodyType& out);
const char* BodyTypeName(BodyType type);

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  BodyType bodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);
  bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool on);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool fixedAngle() const { return fixedAngle_; }
  void SetFixedAngle(bool on);
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  bool continuous() const { return continuous_; }
  void SetContinuous(bool on);

  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  bool DropThroughOneWay();
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  // Where the body is (its object's world position until it is simulated).
  Vec2 position() const;
  float rotation() const;  // degrees
  void WakeUp();
  bool IsSleeping() const;

  // Whether one of this body's colliders touches `other` (a trigger overlap or a collision contact).
  bool IsTouching(const Collider& other) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFieldsLoaded() override;

  static void Describe(TypeBuilder<RigidBody>& t);

 private:
  friend class BodyLink;
  friend class WorldCore;

  std::string bodyTypeName_ = "Dynamic";  // the content's spelling; bodyType_ is what counts
  BodyType bodyType_ = BodyType::Dynamic;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float gravityScale_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  bool fixedAngle_ = false;
  bool simulated_ = true;
  bool continuous_ = false;
  // Kept until the body exists.
  Vec2 velocity_;
  float angularVelocity_ = 0;

  BodyLink* link_ = nullptr;
};

}  // namespace engine
