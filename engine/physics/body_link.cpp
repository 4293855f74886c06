/*
 * Keeps a game object's transform and its Box2D body in step. Sync carries moves made by game code
 * to the body, and WriteBack carries the simulation's result to the transform. Both record the
 * pose they leave behind, so that neither takes the other's work for a new move. Moves of parents
 * are noticed through a recorded chain of ids and transform versions.
 */
#include "engine/physics/body_link.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/world_edge.h"

namespace engine {

namespace {
constexpr float kAngleTolerance = 1e-4f;  // degrees

// Exact on purpose: the values compared were copied from the body, so an untouched body matches
// bit for bit.
bool Same(const b2Vec2& a, const b2Vec2& b) { return a.x == b.x && a.y == b.y; }

struct WakeQuery : b2QueryCallback {
  bool ReportFixture(b2Fixture* f) override {
    // Returning true tells Box2D to go on to the next fixture.
    if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
    return true;
  }
};
}  // namespace

BodyLink::BodyLink(WorldCore& worldCore, GameObject& owner, RigidBody* rigidBody, b2Body* body)
    : core(worldCore), implicit(rigidBody == nullptr), owner_(&owner), rigidBody_(rigidBody), body_(body) {
  // The body finds its link through this pointer, so the link must stay at this address while the
  // body uses it.
  body_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  const Transform& t = owner.transform();
  syncedPosition_ = t.position().xy();
  syncedRotation_ = t.rotation();
  writtenPosition_ = body_->GetPosition();
  writtenAngle_ = body_->GetAngle();
  refreshedAt = body_->GetTransform();
  RecordChain();
}

// Stores the owner first, then each parent up to the root.
void BodyLink::RecordChain() {
  chain_.clear();
  for (const GameObject* go = owner_; go;) {
    chain_.push_back({go->id(), go->transform().version()});
    const Transform* up = go->transform().parent();
    go = up ? &up->gameObject() : nullptr;
  }
}

// A different id or chain length means Reparented and ends the search; a changed version only
// notes Moved, since a parent higher up may still differ.
BodyLink::Change BodyLink::CheckChain() const {
  Change change = Change::None;
  size_t i = 0;
  for (const GameObject* go = owner_; go; ++i) {
    if (i >= chain_.size() || go->id() != chain_[i].id) return Change::Reparented;
    if (go->transform().version() != chain_[i].version) change = Change::Moved;
    const Transform* up = go->transform().parent();
    go = up ? &up->gameObject() : nullptr;
  }
  return i == chain_.size() ? change : Change::Reparented;
}

BodyLink::Change BodyLink::Sync() {
  Change change = CheckChain();
  if (change == Change::None) return change;
  const Transform& t = owner_->transform();
  Vec2 p = t.position().xy();
  float r = t.rotation();
  // A version can change while the world pose stays the same, so the body is touched only on a
  // real difference.
  if (!SamePosition(p, syncedPosition_) || std::fabs(r - syncedRotation_) > kAngleTolerance) {
    body_->SetTransform(InsideWorld(p.x, p.y), FiniteAngle(r * kDegToRad));
    if (moving()) body_->SetAwake(true);
    else WakeNeighbours();
    // Read back from the body, as InsideWorld may have altered the position.
    writtenPosition_ = body_->GetPosition();
    writtenAngle_ = body_->GetAngle();
    overlapsDirty = true;
  }
  syncedPosition_ = p;
  syncedRotation_ = r;
  RecordChain();
  return change;
}

void BodyLink::WakeNeighbours() {
  // A static body that game code moves wakes what it touches and what it moves into.
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
  WakeQuery query;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    b2AABB box;
    // The body has already moved, so this box covers its new place; the contact list above still
    // holds what it touched before.
    f->GetShape()->ComputeAABB(&box, body_->GetTransform(), 0);
    body_->GetWorld()->QueryAABB(&query, box);
  }
}

void BodyLink::WriteBack() {
  if (!moving() || !body_->IsEnabled()) return;
  const b2Vec2 p = body_->GetPosition();
  const float a = body_->GetAngle();
  const bool moved = !Same(p, writtenPosition_);
  const bool turned = a != writtenAngle_;
  if (!moved && !turned) return;
  Transform& t = owner_->transform();
  if (moved) t.SetPosition(Vec2{p.x, p.y});
  if (turned) t.SetRotation(a / kDegToRad);
  writtenPosition_ = p;
  writtenAngle_ = a;
  // Read back through the parents, so that rounding there does not look like a move to the next
  // Sync.
  syncedPosition_ = t.position().xy();
  syncedRotation_ = t.rotation();
  RecordChain();
}

void BodyLink::ApplyMass() {
  if (!rigidBody_ || body_->GetType() != b2_dynamicBody) return;
  // Box2D first derives mass and inertia from the fixtures; with automatic mass that is the
  // result.
  body_->ResetMassData();
  if (rigidBody_->useAutoMass_) return;
  b2MassData md;
  body_->GetMassData(&md);
  const float target = std::max(rigidBody_->mass_, 1e-4f);
  // Inertia grows with the mass: 2 set to 6 turns an inertia of 0.5 into 1.5.
  if (md.mass > 0) md.I *= target / md.mass;
  md.mass = target;
  body_->SetMassData(&md);
}

}  // namespace engine
