#pragma once
// Inside the physics: the Box2D world and everything the adapter keeps beside it: the bodies and the objects they
// move, the colliders' fixtures, the layer matrix, the contacts. PhysicsWorld, RigidBody and the colliders talk to
// it; game code never does.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/body_link.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/static_overlaps.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;

class WorldCore {
 public:
  WorldCore();
  ~WorldCore();
  WorldCore(const WorldCore&) = delete;
  WorldCore& operator=(const WorldCore&) = delete;

  // The current runtime's world, or nullptr when it has no PhysicsWorld.
  static WorldCore* Current();

  b2World world;
  ContactTracker contacts;
  StaticOverlaps overlaps{world, contacts};
  bool queriesHitTriggers = true;
  long long steps = 0;

  // Bodies.
  BodyLink& AddRigidBody(RigidBody& rb);
  void RemoveRigidBody(RigidBody& rb);
  void SetBodyType(BodyLink& link, b2BodyType type);
  void SetBodyEnabled(BodyLink& link, bool on);
  // Colliders in the body's subtree that should now belong to it.
  void Adopt(RigidBody& rb);

  // Colliders.
  void Attach(Collider& c);
  void Detach(Collider& c);
  // Remakes the collider's fixtures now; its contacts carry on if the new shape still touches at the next step.
  void Reshape(Collider& c);
  void UpdateMaterial(Collider& c);

  // Layers.
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  b2Filter FilterFor(int layer) const;

  void Step(float dt);

 private:
  BodyLink& AddLink(GameObject& owner, RigidBody* rb, const b2BodyDef& def);
  void RemoveLink(BodyLink& link);
  BodyLink* NearestBody(const Collider& c) const;
  Affine2 ToBody(const Collider& c, const BodyLink& link) const;
  void BuildFixtures(Collider& c);
  void DestroyFixtures(Collider& c);
  void Rebind(Collider& c);
  void Hook(Collider& c);    // onto its nearest body (or a static one of its own), with fixtures
  void Unhook(Collider& c);  // off its body, which goes if it was the collider's own
  void RecordColliderChain(Collider& c);
  BodyLink::Change CheckColliderChain(const Collider& c) const;
  void CheckColliders(BodyLink& link, BodyLink::Change bodyChange, std::vector<Collider*>& rebinds);
  void RefreshOverlaps(BodyLink& link);
  void WriteBackAll();

  std::vector<std::unique_ptr<BodyLink>> links_;
  std::array<uint16_t, 16> layerMasks_;
  uint64_t nextSerial_ = 1;
  std::vector<Collider*> rebinds_;
  std::vector<BodyLink*> writeOrder_;
};

}  // namespace engine
