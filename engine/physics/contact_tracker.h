#pragma once
// Inside the physics: which colliders touch, and the Enter / Stay / Exit callbacks that follows from it.
// Box2D reports contacts between fixtures (a terrain collider has many); the tracker counts them per pair of
// colliders, so a pair enters on its first fixture contact and exits when its last one ends.
//
// During a physics step and its dispatch ("deferring"), and while a shape is remade or a body changes type
// ("holding"), contacts that end wait for the next dispatch's Exit pass, and a pair that touches again before then
// simply carries on. Otherwise (a collider switched off, deactivated or destroyed) the Exit is reported at once,
// while both colliders and their objects still exist; a collider that goes also reports its waiting Exits at once.
// A pair that ends before its Enter was reported reports nothing.
//
// A contact with a one-way collider (one_way.h) that does not come down onto it from above is "passing": Box2D is
// told to ignore it every step, and it is no contact at all here (no Enter, no Exit, not touching), until the two
// part, or it turns into a landing (the body, rising through, comes back down onto the top). A drop-through makes a
// body's one-way contacts passing until they part.
//
// Pairs are found by hashing their colliders' serials, and only trigger pairs with a component that may act on
// OnTriggerStay on either side take part in the Stay pass, so a step costs what the touching pairs that matter
// cost: thousands of zones that overlap each other and nothing else listening add nothing per step.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_id.h"
#include "engine/core/refs.h"

namespace engine {

class Collider;
struct FixtureTag;

class ContactTracker : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  // The step's length, for the one-way landing test (set before each step).
  void SetStepTime(float dt) { stepTime_ = dt; }
  // Lets the body fall through the one-way colliders it stands on; false when it stands on none.
  bool DropThrough(b2Body& body);

  // One more (or one fewer) fixture contact between two colliders' fixtures.
  void Touch(const FixtureTag& a, const FixtureTag& b);
  void Untouch(const FixtureTag& a, const FixtureTag& b);

  void BeginDeferring() { deferring_ = true; }
  void Hold() { ++holds_; }
  void Release() { --holds_; }
  // Reports now the waiting Exits of a collider that is going away (outside a step).
  void FlushExitsOf(const Collider& c);
  // Reports every pending Enter, then a Stay for every trigger pair that was there before, then every Exit.
  void Dispatch();

  bool IsTouching(const Collider& a, const Collider& b) const;
  bool IsTouchingLayers(const Collider& c, LayerMask mask) const;
  size_t pairCount() const { return pairs_.size(); }

 private:
  struct Key {
    uint64_t lo = 0, hi = 0;  // collider serials, lower first
    auto operator<=>(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return static_cast<size_t>((k.lo * 0x9E3779B97F4A7C15ull) ^ k.hi); }
  };
  struct Pair {
    Collider* a = nullptr;  // the collider with the lower serial
    Collider* b = nullptr;
    ObjectId aBody, bBody;  // the objects of the bodies they belonged to when they met
    int count = 0;
    bool trigger = false;
    bool enterPending = false;
    bool exitPending = false;
    uint64_t id = 0;
    uint64_t enteredIn = 0;  // the dispatch that reported its Enter
    int stayIndex = -1;      // in stayKeys_, when it takes part in the Stay pass
  };
  struct Exit {
    Key key;
    Pair pair;
  };
  using Hook = void (Component::*)(const Collision&);

  using Pairs = std::unordered_map<Key, Pair, KeyHash>;
  static Key KeyOf(const Collider& a, const Collider& b);
  static bool MayHearStay(const Collider& c, ObjectId bodyObject);
  void Erase(Pairs::iterator it);
  void Report(const Pair& p, Hook triggerHook, Hook collisionHook) const;
  static void Deliver(Collider& self, ObjectId bodyObject, Collider& other, Hook hook);
  void ExitNow(const Pair& p) const;

  struct Passing {
    bool touched = false;  // it was a contact here before it began passing (a drop-through)
    bool dropped = false;  // dropped through: passing until the two part, whatever happens meanwhile
  };
  // The one-way fixture and the other of a solid contact with one, or nullptr.
  static b2Fixture* OneWayOf(b2Contact* contact, b2Fixture** other);

  std::unordered_map<b2Contact*, Passing> passing_;
  float stepTime_ = 0.02f;
  Pairs pairs_;
  std::vector<Key> stayKeys_;  // trigger pairs someone may hear staying
  std::vector<std::pair<Key, uint64_t>> enters_;
  std::vector<Exit> exits_;
  std::vector<Exit> heldExits_;  // wait for the next dispatch, even when they are made during one
  bool deferring_ = false;
  int holds_ = 0;
  uint64_t nextPairId_ = 1;
  uint64_t dispatchSerial_ = 0;
};

}  // namespace engine
