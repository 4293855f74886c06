/*
 * Ties game objects to Box2D bodies and drives the physics step. A RigidBody has a BodyLink of its
 * own; a collider hangs on the nearest linked body at or above its object, or on an implicit
 * static body made just for it. Step brings bodies and shapes in line with the transforms,
 * refreshes the overlaps Box2D does not report, runs Box2D, writes the results back and dispatches
 * the contacts last. Where fixtures or body types are swapped, contacts.Hold and Release bracket
 * the change so that pairs still touching carry on.
 */
#include "engine/physics/world_core.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/fixture_builder.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/world_edge.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

// Exact on purpose of use: a body that did not move has the same numbers, and even the smallest
// move counts as one.
bool SameTransform(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

GameObject* ParentObject(const GameObject& go) {
  const Transform* up = go.transform().parent();
  return up ? &up->gameObject() : nullptr;
}

}  // namespace

WorldCore::WorldCore() : world(b2Vec2(0, PhysicsWorld::kDefaultGravity)) {
  // All bits set: layers collide with one another and with themselves until SetLayersCollide
  // clears a pair.
  layerMasks_.fill(0xFFFF);
  world.SetContactListener(&contacts);
}

WorldCore::~WorldCore() {
  // Objects normally go before the systems; whatever is left just forgets the world (Box2D frees its own).
  world.SetContactListener(nullptr);
  for (auto& link : links_) {
    if (RigidBody* rb = link->rigidBody()) rb->link_ = nullptr;
    for (Collider* c : link->colliders) {
      c->state().link = nullptr;
      c->state().fixtures.clear();
    }
  }
}

// Null when there is no current Runtime or it has no PhysicsWorld, so callers have to test the
// result.
WorldCore* WorldCore::Current() {
  if (!Runtime::HasCurrent()) return nullptr;
  PhysicsWorld* w = Runtime::Current().GetSystem<PhysicsWorld>();
  return w ? &w->core() : nullptr;
}

// --- bodies ------------------------------------------------------------------

BodyLink& WorldCore::AddLink(GameObject& owner, RigidBody* rb, const b2BodyDef& def) {
  b2Body* body = world.CreateBody(&def);
  links_.push_back(std::make_unique<BodyLink>(*this, owner, rb, body));
  links_.back()->index = links_.size() - 1;
  return *links_.back();
}

void WorldCore::RemoveLink(BodyLink& link) {
  // Its colliders are detached by now, so no contact of it is left to end.
  world.DestroyBody(link.body());
  // The last link fills the gap and takes over its index: removing 1 of 4 moves link 3 to place 1.
  // The order of links_ therefore changes, and `link` is dangling after pop_back.
  size_t i = link.index;
  if (i + 1 != links_.size()) {
    std::swap(links_[i], links_.back());
    links_[i]->index = i;
  }
  links_.pop_back();
}

BodyLink& WorldCore::AddRigidBody(RigidBody& rb) {
  const Transform& t = rb.transform();
  b2BodyDef def;
  def.type = ToBox2D(rb.bodyType_);
  Vec2 p = t.position().xy();
  def.position = InsideWorld(p.x, p.y);
  def.angle = FiniteAngle(t.rotation() * kDegToRad);
  def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
  def.angularVelocity = rb.angularVelocity_ * kDegToRad;
  def.linearDamping = rb.linearDrag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.fixedAngle_;
  def.bullet = rb.continuous_;
  def.enabled = false;  // switched on by the component when it is live and simulated
  BodyLink& link = AddLink(rb.gameObject(), &rb, def);
  // From here on NearestBody finds this body. Colliders already hanging on another body come over
  // only through Adopt or a later Rebind.
  rb.link_ = &link;
  link.ApplyMass();
  return link;
}

void WorldCore::RemoveRigidBody(RigidBody& rb) {
  BodyLink* link = rb.link_;
  if (!link) return;
  // Cleared first, so that NearestBody passes this body over when the colliders are attached again
  // below.
  rb.link_ = nullptr;
  link->ForgetRigidBody();
  // Colliders still on it (on objects that live on) move to the next body up, or to bodies of their own.
  std::vector<Collider*> left = link->colliders;
  // Detach erases from link->colliders, so the loop needs the copy, which also remembers whom to
  // attach afterwards.
  for (Collider* c : left) Detach(*c);
  RemoveLink(*link);
  for (Collider* c : left)
    if (c->isActiveAndEnabled()) Attach(*c);
}

void WorldCore::SetBodyType(BodyLink& link, b2BodyType type) {
  b2Body* body = link.body();
  if (body->GetType() == type) return;
  // Box2D drops every contact of the body and makes them again at the next step: hold the pairs meanwhile.
  contacts.Hold();
  body->SetType(type);
  contacts.Release();
  // Box2D reports trigger overlaps only when one of the bodies is dynamic, so a change of type may
  // change who has to track them.
  link.overlapsDirty = true;
  // Box2D recomputes the mass from the fixtures when the type changes, so the body's own setting
  // has to be applied again.
  link.ApplyMass();
  if (type != b2_staticBody) body->SetAwake(true);
}

void WorldCore::SetBodyEnabled(BodyLink& link, bool on) {
  b2Body* body = link.body();
  if (body->IsEnabled() == on) return;
  // Box2D ends its own contacts when a body is disabled, but knows nothing of the pairs in
  // `overlaps`; those are ended here.
  if (!on) {
    for (Collider* c : link.colliders)
      for (auto& tag : c->state().fixtures) overlaps.Forget(*tag);
    body->SetEnabled(false);
    return;
  }
  body->SetEnabled(true);
  // Step skips disabled bodies, so the object may have moved since the body was last in line with
  // it.
  link.ForceSync();
  link.overlapsDirty = true;
}

void WorldCore::Adopt(RigidBody& rb) {
  BodyLink* link = rb.link_;
  if (!link) return;
  // Collected first and rebound afterwards, as Rebind changes the links that the search compares.
  std::vector<Collider*> moving;
  auto visit = [&](auto& self, GameObject& go) -> void {
    for (const auto& comp : go.components())
      if (auto* c = dynamic_cast<Collider*>(comp.get()))
        if (c->state().link && c->state().link != link && NearestBody(*c) == link) moving.push_back(c);
    for (ObjectId id : go.transform().children()) {
      GameObject* child = go.registry().Get(id);
      if (!child) continue;
      // A RigidBody without a link does not stop the walk, just as NearestBody looks past it.
      RigidBody* own = child->GetComponent<RigidBody>();
      if (own && own->link_) continue;  // its colliders are its own
      self(self, *child);
    }
  };
  visit(visit, rb.gameObject());
  for (Collider* c : moving) Rebind(*c);
}

// --- colliders -----------------------------------------------------------------

BodyLink* WorldCore::NearestBody(const Collider& c) const {
  // The search starts at the collider's own object, so a body there wins over one on a parent.
  for (const GameObject* go = &c.gameObject(); go; go = ParentObject(*go))
    if (RigidBody* rb = go->GetComponent<RigidBody>())
      if (rb->link_) return rb->link_;
  return nullptr;
}

Affine2 WorldCore::ToBody(const Collider& c, const BodyLink& link) const {
  const GameObject& own = c.gameObject();
  const GameObject& bodyObject = *link.object();
  // On the body's own object without a parent, position and rotation cancel out and just the scale
  // is left: 2 by 3 gives {2, 0, 0, 3, 0, 0}.
  if (&own == &bodyObject && !own.transform().parent()) {
    Vec3 s = own.transform().localScale();
    return Affine2{s.x, 0, 0, s.y, 0, 0};
  }
  const Transform& bt = bodyObject.transform();
  // A body has no scale, so only its position and rotation are undone; the scale of the objects
  // stays in the shapes.
  return Affine2::InverseRigid(bt.position().xy(), bt.rotation()) * Affine2::World(own.transform());
}

void WorldCore::Attach(Collider& c) {
  ColliderState& s = c.state();
  if (s.link) return;
  // Given once: Detach leaves the serial alone, so a collider switched off and on keeps its
  // number.
  if (s.serial == 0) s.serial = nextSerial_++;
  Hook(c);
}

void WorldCore::Hook(Collider& c) {
  ColliderState& s = c.state();
  BodyLink* link = NearestBody(c);
  if (!link) {
    const Transform& t = c.transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec2 p = t.position().xy();
    def.position = InsideWorld(p.x, p.y);
    def.angle = FiniteAngle(t.rotation() * kDegToRad);
    link = &AddLink(c.gameObject(), nullptr, def);
  }
  // The order matters: the chain and the fixtures are worked out from s.link, and the mass needs
  // the fixtures in place.
  link->colliders.push_back(&c);
  s.link = link;
  RecordColliderChain(c);
  BuildFixtures(c);
  link->ApplyMass();
  link->overlapsDirty = true;
  // A shape that appears (a collider switched on, its object activated) wakes what it overlaps: Box2D makes no
  // contact between a sleeping body and a static shape, so a hero standing still would never meet it.
  link->WakeNeighbours();
}

// The fixtures must be destroyed before this call, because an implicit body goes with its last
// collider. Unlike Detach it flushes no Exit; Rebind holds the contacts around it.
void WorldCore::Unhook(Collider& c) {
  ColliderState& s = c.state();
  BodyLink* link = s.link;
  s.link = nullptr;
  s.chain.clear();
  auto& list = link->colliders;
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
  if (!link->implicit) link->ApplyMass();
  else if (list.empty()) RemoveLink(*link);
}

void WorldCore::Detach(Collider& c) {
  ColliderState& s = c.state();
  BodyLink* link = s.link;
  if (!link) return;
  // Unhook first: the Exit callbacks below may switch other colliders (or this one) on or off.
  std::vector<std::unique_ptr<FixtureTag>> fixtures;
  fixtures.swap(s.fixtures);
  s.link = nullptr;
  s.chain.clear();
  auto& list = link->colliders;
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
  // Overlaps end before any fixture is destroyed, since DestroyFixture leaves tag->fixture
  // dangling.
  for (auto& tag : fixtures) overlaps.Forget(*tag);
  for (auto& tag : fixtures) link->body()->DestroyFixture(tag->fixture);
  if (link->implicit) {
    if (link->colliders.empty()) RemoveLink(*link);
  } else {
    link->ApplyMass();
  }
  // Comes last, when the collider is fully off its body, because game code may run here. An
  // implicit `link` is already deleted.
  contacts.FlushExitsOf(c);
}

void WorldCore::BuildFixtures(Collider& c) {
  ColliderState& s = c.state();
  // toBody and layer are also the record that CheckColliders compares with later to see whether
  // the fixtures are out of date.
  s.toBody = ToBody(c, *s.link);
  s.layer = c.gameObject().layer();
  FixtureBuilder builder(c, *s.link, s.toBody, FilterFor(s.layer));
  c.BuildShapes(builder);
}

// Keeps the collider on its link. Callers hold the contacts around it, so that the new fixtures
// can take over the pairs.
void WorldCore::DestroyFixtures(Collider& c) {
  ColliderState& s = c.state();
  std::vector<std::unique_ptr<FixtureTag>> fixtures;
  fixtures.swap(s.fixtures);
  for (auto& tag : fixtures) overlaps.Forget(*tag);
  for (auto& tag : fixtures) s.link->body()->DestroyFixture(tag->fixture);
}

void WorldCore::Reshape(Collider& c) {
  ColliderState& s = c.state();
  if (!s.link) return;
  contacts.Hold();
  DestroyFixtures(c);
  BuildFixtures(c);
  contacts.Release();
  s.link->ApplyMass();
  s.link->overlapsDirty = true;
}

void WorldCore::UpdateMaterial(Collider& c) {
  ColliderState& s = c.state();
  if (!s.link) return;
  for (auto& tag : s.fixtures) {
    tag->fixture->SetFriction(c.friction());
    tag->fixture->SetRestitution(c.bounciness());
    // SetDensity alone does not change the body's mass; ApplyMass at the end does.
    tag->fixture->SetDensity(c.density());
  }
  // Existing contacts mixed the old values when they began.
  for (b2ContactEdge* e = s.link->body()->GetContactList(); e; e = e->next) {
    FixtureTag* a = FixtureTag::Of(e->contact->GetFixtureA());
    FixtureTag* b = FixtureTag::Of(e->contact->GetFixtureB());
    // The list has the contacts of all colliders on the body, so those without c are passed over.
    if (a->collider == &c || b->collider == &c) {
      e->contact->ResetFriction();
      e->contact->ResetRestitution();
    }
  }
  s.link->ApplyMass();
}

void WorldCore::Rebind(Collider& c) {
  BodyLink* target = NearestBody(c);
  BodyLink* current = c.state().link;
  if (!current) return;
  // The collider stays where it is: on the same body, or on its own implicit body with still no
  // RigidBody above. Only its place or shape can have changed.
  if (target == current || (!target && current->implicit && current->object() == &c.gameObject())) {
    RecordColliderChain(c);
    Reshape(c);
    return;
  }
  // Onto another body: its contacts carry on where the new fixtures still touch.
  contacts.Hold();
  DestroyFixtures(c);
  // May delete `current`, so it is not used after this.
  Unhook(c);
  Hook(c);
  contacts.Release();
}

void WorldCore::RecordColliderChain(Collider& c) {
  ColliderState& s = c.state();
  s.chain.clear();
  // The chain runs from the collider's object up to, but without, the body's object: for a hand
  // under an arm under the body it holds hand and arm. It is empty when the collider sits on the
  // body's object itself.
  const GameObject* stop = s.link ? s.link->object() : nullptr;
  for (const GameObject* go = &c.gameObject(); go && go != stop; go = ParentObject(*go))
    s.chain.push_back({go->id(), go->transform().version()});
}

BodyLink::Change WorldCore::CheckColliderChain(const Collider& c) const {
  const ColliderState& s = c.state();
  BodyLink::Change change = BodyLink::Change::None;
  const GameObject* go = &c.gameObject();
  for (const ChainLink& link : s.chain) {
    // Walks today's parents beside the recorded ones. Another object in the way, or an end that is
    // not the body's object, counts as Reparented and outranks Moved.
    if (!go || go->id() != link.id) return BodyLink::Change::Reparented;
    if (go->transform().version() != link.version) change = BodyLink::Change::Moved;
    go = ParentObject(*go);
  }
  return go == s.link->object() ? change : BodyLink::Change::Reparented;
}

void WorldCore::CheckColliders(BodyLink& link, BodyLink::Change bodyChange, std::vector<Collider*>& rebinds) {
  using Change = BodyLink::Change;
  for (Collider* c : link.colliders) {
    ColliderState& s = c->state();
    const int layer = c->gameObject().layer();
    // A new layer needs just a new filter; the fixtures stay.
    if (layer != s.layer) {
      b2Filter filter = FilterFor(layer);
      for (auto& tag : s.fixtures) tag->fixture->SetFilterData(filter);
      s.layer = layer;
      link.overlapsDirty = true;
    }
    const bool own = &c->gameObject() == link.object();
    const Change change = own ? Change::None : CheckColliderChain(*c);
    // An implicit body that changed parents matters only if there is now a RigidBody above to hang
    // on. Rebinding waits until Step has left its loop, as it edits link.colliders and links_.
    if (change == Change::Reparented || (link.implicit && bodyChange == Change::Reparented && NearestBody(*c))) {
      rebinds.push_back(c);
      continue;
    }
    if (bodyChange == Change::None && change == Change::None) continue;
    // A parent that carries body and collider together leaves this matrix nearly the same, so
    // nothing is rebuilt.
    if (!ToBody(*c, link).Near(s.toBody)) Reshape(*c);
    // Recorded even without a Reshape, or the old versions would report Moved again at each step.
    if (!own) RecordColliderChain(*c);
  }
}

// --- layers --------------------------------------------------------------------

b2Filter WorldCore::FilterFor(int layer) const {
  // An unknown layer is filtered as layer 0, while LayersCollide answers false for it.
  if (layer < 0 || layer >= static_cast<int>(layerMasks_.size())) layer = 0;
  b2Filter f;
  // One bit per layer: layer 3 gives 8. Box2D lets two fixtures meet when each one's mask has the
  // other's bit.
  f.categoryBits = static_cast<uint16_t>(1u << layer);
  f.maskBits = layerMasks_[static_cast<size_t>(layer)];
  f.groupIndex = 0;
  return f;
}

void WorldCore::SetLayersCollide(int a, int b, bool collide) {
  const int n = static_cast<int>(layerMasks_.size());
  if (a < 0 || b < 0 || a >= n || b >= n) return;
  // Both directions are written: (1, 3, false) clears bit 3 in the mask of 1 and bit 1 in the mask
  // of 3. This lets LayersCollide read one side only.
  auto set = [&](int x, int y) {
    uint16_t bit = static_cast<uint16_t>(1u << y);
    uint16_t& m = layerMasks_[static_cast<size_t>(x)];
    m = collide ? static_cast<uint16_t>(m | bit) : static_cast<uint16_t>(m & ~bit);
  };
  set(a, b);
  set(b, a);
  for (auto& link : links_) {
    for (Collider* c : link->colliders) {
      b2Filter filter = FilterFor(c->state().layer);
      for (auto& tag : c->state().fixtures) tag->fixture->SetFilterData(filter);
    }
    link->overlapsDirty = true;
  }
}

bool WorldCore::LayersCollide(int a, int b) const {
  const int n = static_cast<int>(layerMasks_.size());
  if (a < 0 || b < 0 || a >= n || b >= n) return false;
  return (layerMasks_[static_cast<size_t>(a)] >> b) & 1u;
}

// --- the step ------------------------------------------------------------------

void WorldCore::RefreshOverlaps(BodyLink& link) {
  b2Body* body = link.body();
  if (!body->IsEnabled()) return;
  if (body->GetType() != b2_dynamicBody) {
    const b2Transform& xf = body->GetTransform();
    // A body at rest with nothing pending costs one comparison per step.
    if (!link.overlapsDirty && SameTransform(xf, link.refreshedAt)) return;
    bool waiting = false;
    for (Collider* c : link.colliders)
      for (auto& tag : c->state().fixtures) waiting |= overlaps.Refresh(*tag);
    link.refreshedAt = xf;
    link.overlapsDirty = waiting;
  } else if (link.overlapsDirty) {
    // Box2D finds the new contacts of a dynamic body; only overlaps kept from before the change of
    // type are looked at until they are handed over or end.
    bool waiting = false;
    for (Collider* c : link.colliders)
      for (auto& tag : c->state().fixtures)
        if (!tag->overlaps.empty()) waiting |= overlaps.Refresh(*tag);
    link.overlapsDirty = waiting;
  }
}

void WorldCore::WriteBackAll() {
  writeOrder_.clear();
  bool nested = false;
  for (auto& link : links_) {
    if (!link->moving() || !link->body()->IsEnabled()) continue;
    writeOrder_.push_back(link.get());
    nested |= link->depth() > 1;
  }
  // Children first: a parent written after its child carries it, and the next step moves the child's body along.
  if (nested)
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodyLink* a, const BodyLink* b) { return a->depth() > b->depth(); });
  for (BodyLink* link : writeOrder_) link->WriteBack();
}

void WorldCore::Step(float dt) {
  // Refuses zero, negative and NaN steps; the velocities below divide by dt.
  if (!(dt > 0)) return;
  contacts.BeginDeferring();

  // Bodies follow what game code (or a moving parent) did to their transforms; shapes follow scale and layer.
  rebinds_.clear();
  // Colliders that need another body are only collected here, since Rebind can add and remove
  // links.
  for (size_t i = 0; i < links_.size(); ++i) {
    BodyLink& link = *links_[i];
    if (!link.body()->IsEnabled()) continue;
    CheckColliders(link, link.Sync(), rebinds_);
  }
  for (Collider* c : rebinds_) Rebind(*c);

  bool moves = false;
  for (auto& link : links_) {
    RefreshOverlaps(*link);
    b2Body* body = link->body();
    if (!link->hasMoveTarget && !link->hasMoveAngle) continue;
    moves = true;
    // A move borrows the velocity for one step: from x 2 to 2.5 with dt 0.02 the body travels at
    // 25 units per second. The real velocity is kept here and put back after the step.
    link->savedVelocity = body->GetLinearVelocity();
    link->savedAngularVelocity = body->GetAngularVelocity();
    if (link->hasMoveTarget) body->SetLinearVelocity((1.0f / dt) * (link->moveTarget - body->GetPosition()));
    if (link->hasMoveAngle) body->SetAngularVelocity((link->moveAngle - body->GetAngle()) / dt);
  }

  contacts.SetStepTime(dt);
  world.Step(dt, kVelocityIterations, kPositionIterations);

  if (moves)
    for (auto& link : links_) {
      if (!link->hasMoveTarget && !link->hasMoveAngle) continue;
      b2Body* body = link->body();
      // Only what was borrowed is restored, so a body with just a position target keeps the spin
      // it has after the step.
      if (link->hasMoveTarget) body->SetLinearVelocity(link->savedVelocity);
      if (link->hasMoveAngle) body->SetAngularVelocity(link->savedAngularVelocity);
      link->hasMoveTarget = link->hasMoveAngle = false;
    }

  // Transforms are written before Dispatch, so callbacks see the positions after the step; game
  // code that adds or removes bodies then runs when no loop here is left.
  WriteBackAll();
  ++steps;
  contacts.Dispatch();
}

}  // namespace engine
