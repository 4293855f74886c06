#pragma once
// Inside the physics: one Box2D body and the object it moves, with what is needed to tell game code's moves of
// the transform from the physics' own. A RigidBody owns one; a collider without any body makes a static one.
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider_state.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class WorldCore;

class BodyLink {
 public:
  enum class Change { None, Moved, Reparented };

  BodyLink(WorldCore& core, GameObject& owner, RigidBody* rigidBody, b2Body* body);

  WorldCore& core;
  const bool implicit;  // made by a collider without a RigidBody; goes when that collider goes
  GameObject* object() const { return owner_; }
  RigidBody* rigidBody() const { return rigidBody_; }
  void ForgetRigidBody() { rigidBody_ = nullptr; }
  b2Body* body() const { return body_; }
  bool moving() const { return body_->GetType() != b2_staticBody; }

  std::vector<Collider*> colliders;
  size_t index = 0;  // in the world's list

  // Whether the transform (or one above it) changed since it was last synced or written; Reparented when the
  // chain of parents is not the same.
  Change CheckChain() const;
  // Moves the body to the transform if game code or a parent moved it (velocity kept). Returns the change seen.
  Change Sync();
  // Writes the body's position and rotation to the transform if the step moved it.
  void WriteBack();
  // Forget the synced state, so the next Sync compares the transform afresh.
  void ForceSync() { chain_.clear(); }
  int depth() const { return static_cast<int>(chain_.size()); }

  // The mass the RigidBody asks for (scaling the densities), or the colliders' own.
  void ApplyMass();

  // Overlaps with other non-dynamic bodies need a fresh look (moved, new fixtures, new filters, new type).
  bool overlapsDirty = true;
  b2Transform refreshedAt;

  // MovePosition / MoveRotation requests for the next step.
  bool hasMoveTarget = false;
  b2Vec2 moveTarget;
  bool hasMoveAngle = false;
  float moveAngle = 0;
  b2Vec2 savedVelocity;
  float savedAngularVelocity = 0;

  // Wakes the dynamic bodies that this body's shapes touch or overlap.
  void WakeNeighbours();

 private:
  void RecordChain();

  GameObject* owner_;
  RigidBody* rigidBody_;
  b2Body* body_;
  std::vector<ChainLink> chain_;  // the owner up to its root, as last synced
  Vec2 syncedPosition_;
  float syncedRotation_ = 0;      // degrees
  b2Vec2 writtenPosition_;
  float writtenAngle_ = 0;        // radians
};

}  // namespace engine
