/*
 * Turns Box2D's contact callbacks, which speak of fixtures, into Enter, Stay and Exit calls on
 * components, which speak of pairs of colliders. Begin and end calls raise and lower a count per
 * pair; the first touch queues an Enter and the last parting an Exit, which Dispatch delivers
 * along with the Stays. Contacts with a one-way platform that is being passed through are kept
 * aside in a map by contact and disabled in PreSolve, outside the pair counts unless they had
 * already touched. Callbacks may start or end contacts themselves, so queues are swapped out
 * before they are walked, and pairs are copied and looked up again by id.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/body_link.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/one_way.h"

namespace engine {

namespace {
ObjectId BodyObjectOf(const Collider& c) {
  const BodyLink* link = c.state().link;
  return link ? link->object()->id() : c.gameObject().id();
}
}  // namespace

// Null when either fixture is a sensor, when neither is one-way and also when both are, so two
// platforms meet as plain solids. `other` is written only when a platform is returned.
b2Fixture* ContactTracker::OneWayOf(b2Contact* contact, b2Fixture** other) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  if (a->IsSensor() || b->IsSensor()) return nullptr;  // triggers see a one-way collider as any other
  if (one_way::IsOneWay(*a) && !one_way::IsOneWay(*b)) {
    *other = b;
    return a;
  }
  if (one_way::IsOneWay(*b) && !one_way::IsOneWay(*a)) {
    *other = a;
    return b;
  }
  return nullptr;
}

void ContactTracker::BeginContact(b2Contact* contact) {
  b2Fixture* other = nullptr;
  if (b2Fixture* platform = OneWayOf(contact, &other); platform && !one_way::ComesFromAbove(*platform, *other, stepTime_)) {
    // Not counted as a touch, so no Enter is queued; the entry makes PreSolve keep the contact
    // from pushing.
    passing_[contact] = {};
    return;
  }
  Touch(*FixtureTag::Of(contact->GetFixtureA()), *FixtureTag::Of(contact->GetFixtureB()));
}

void ContactTracker::EndContact(b2Contact* contact) {
  if (auto it = passing_.find(contact); it != passing_.end()) {
    const bool touched = it->second.touched;
    passing_.erase(it);
    // A contact that never reached Touch must not reach Untouch either: it would lower the count
    // held by another fixture pair of the same two colliders.
    if (!touched) return;
  }
  Untouch(*FixtureTag::Of(contact->GetFixtureA()), *FixtureTag::Of(contact->GetFixtureB()));
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*) {
  auto it = passing_.find(contact);
  if (it == passing_.end()) return;
  b2Fixture* other = nullptr;
  b2Fixture* platform = OneWayOf(contact, &other);
  // Rising through, then coming back down onto the top: a landing after all.
  if (platform && !it->second.dropped && one_way::ComesFromAbove(*platform, *other, stepTime_)) {
    const bool touched = it->second.touched;
    passing_.erase(it);
    // A contact already counted before it began passing is not counted twice, or its single end
    // would leave the pair touching for good.
    if (!touched) Touch(*FixtureTag::Of(contact->GetFixtureA()), *FixtureTag::Of(contact->GetFixtureB()));
    return;
  }
  // Box2D enables a contact again at each update, so this has to be repeated every step while the
  // body passes.
  contact->SetEnabled(false);
}

// Lets the body fall through the one-way platforms it touches now. Returns whether there was one.
// The pair stays touching until Box2D ends the contact, so its Exit comes when the body has left
// the platform.
bool ContactTracker::DropThrough(b2Body& body) {
  bool any = false;
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
    b2Contact* contact = e->contact;
    b2Fixture* other = nullptr;
    b2Fixture* platform = OneWayOf(contact, &other);
    // The platform must belong to the other body: a platform carried by this body does not drop
    // whatever stands on it.
    if (!platform || !contact->IsTouching() || other->GetBody() != &body) continue;
    // A new entry was counted by BeginContact, hence touched. One already passing keeps its own
    // touched value and is only marked dropped, which stops PreSolve from taking it for a landing.
    auto [it, added] = passing_.try_emplace(contact, Passing{true, true});
    if (!added) it->second.dropped = true;
    any = true;
  }
  if (any) body.SetAwake(true);  // a body at rest sleeps, and a sleeping body's contacts are not looked at
  return any;
}

// Asked when a trigger pair begins, so that pairs nobody listens to stay out of the list walked at
// every dispatch.
bool ContactTracker::MayHearStay(const Collider& c, ObjectId bodyObject) {
  auto hears = [](const GameObject& o) {
    for (const auto& component : o.components())
      if (component->mayHearTriggerStay()) return true;
    return false;
  };
  const GameObject& own = c.gameObject();
  if (hears(own)) return true;
  const GameObject* body = bodyObject != own.id() ? own.registry().Get(bodyObject) : nullptr;
  return body && hears(*body);
}

// Takes a pair out of the map and out of the stay list, if it is there (a negative index means it
// is not). With keys [A, B, C], erasing A leaves [C, B] and C's index becomes 0.
void ContactTracker::Erase(Pairs::iterator it) {
  if (int i = it->second.stayIndex; i >= 0) {
    // Swap-remove: the last key takes its place.
    const Key moved = stayKeys_.back();
    stayKeys_[static_cast<size_t>(i)] = moved;
    stayKeys_.pop_back();
    if (!(moved == it->first)) pairs_.at(moved).stayIndex = i;
  }
  pairs_.erase(it);
}

// The lower serial goes first, so serials (7, 3) and (3, 7) give the same key whichever fixture
// Box2D names first.
ContactTracker::Key ContactTracker::KeyOf(const Collider& a, const Collider& b) {
  uint64_t sa = a.state().serial, sb = b.state().serial;
  return sa < sb ? Key{sa, sb} : Key{sb, sa};
}

void ContactTracker::Touch(const FixtureTag& fa, const FixtureTag& fb) {
  Collider& a = *fa.collider;
  Collider& b = *fb.collider;
  const bool trigger = fa.fixture->IsSensor() || fb.fixture->IsSensor();
  Key key = KeyOf(a, b);
  auto it = pairs_.find(key);
  if (it != pairs_.end()) {
    Pair& p = it->second;
    // The count is of fixture pairs: a collider with two fixtures resting on one other reaches 2
    // and ends only when both have parted.
    if (p.count > 0 || p.trigger == trigger) {
      // Still touching, or touching again before its Exit was reported: it simply carries on.
      p.count++;
      p.exitPending = false;
      return;
    }
    // It ended as one kind of contact and begins again as the other: the old one's Exit stays queued as it is.
    Erase(it);
  }
  Pair p;
  bool aFirst = a.state().serial < b.state().serial;
  p.a = aFirst ? &a : &b;
  p.b = aFirst ? &b : &a;
  p.aBody = BodyObjectOf(*p.a);
  p.bBody = BodyObjectOf(*p.b);
  p.count = 1;
  p.trigger = trigger;
  p.enterPending = true;
  // A key can come back for a later pair of the same colliders; the id tells queued entries of the
  // old one from the new.
  p.id = nextPairId_++;
  if (trigger && (MayHearStay(*p.a, p.aBody) || MayHearStay(*p.b, p.bBody))) {
    p.stayIndex = static_cast<int>(stayKeys_.size());
    stayKeys_.push_back(key);
  }
  pairs_.emplace(key, p);
  enters_.push_back({key, p.id});
}

void ContactTracker::Untouch(const FixtureTag& fa, const FixtureTag& fb) {
  Key key = KeyOf(*fa.collider, *fb.collider);
  auto it = pairs_.find(key);
  if (it == pairs_.end() || it->second.count == 0) return;
  Pair& p = it->second;
  if (--p.count > 0) return;
  // Met and parted between two dispatches: neither Enter nor Exit is heard, and the entry left in
  // the Enter queue is skipped because its pair is gone.
  if (p.enterPending) {
    // Never reported: nothing to end.
    Erase(it);
    return;
  }
  if (deferring_ || holds_ > 0) {
    p.exitPending = true;
    (holds_ > 0 ? heldExits_ : exits_).push_back({key, p});
    return;
  }
  // Copied and erased before the hooks run, so that they already find the pair gone and may start
  // a new one.
  Pair ended = p;
  Erase(it);
  ExitNow(ended);
}

void ContactTracker::ExitNow(const Pair& p) const {
  Report(p, &Component::OnTriggerExit, &Component::OnCollisionExit);
}

void ContactTracker::Deliver(Collider& self, ObjectId bodyObject, Collider& other, Hook hook) {
  GameObject& otherObject = other.gameObject();
  const Collision collision{&other, &otherObject, &otherObject.tag()};
  auto deliverTo = [&](GameObject& target) {
    if (!target.activeInHierarchy() || target.isDestroyed()) return;
    const auto& components = target.components();
    // Walked by index with the size read anew each time, since a hook may add components to this
    // very object.
    for (size_t i = 0; i < components.size(); ++i) {
      Component& c = *components[i];
      if (c.isActiveAndEnabled()) (c.*hook)(collision);
    }
  };
  GameObject& own = self.gameObject();
  deliverTo(own);
  // The body it belongs to now (it may have moved to another since the pair met), else the one it had.
  if (self.state().link) bodyObject = BodyObjectOf(self);
  // When the body sits on the collider's own object, that object has heard the call already.
  if (bodyObject != own.id())
    if (GameObject* body = own.registry().Get(bodyObject)) deliverTo(*body);
}

void ContactTracker::Report(const Pair& p, Hook triggerHook, Hook collisionHook) const {
  Hook hook = p.trigger ? triggerHook : collisionHook;
  Deliver(*p.a, p.aBody, *p.b, hook);
  Deliver(*p.b, p.bBody, *p.a, hook);
}

// Delivers what was queued, in the order Enter, Stay, Exit. `deferring_` is cleared last, so while
// it is set, contacts that hooks end go to the queues instead of being reported in the middle of a
// pass.
void ContactTracker::Dispatch() {
  ++dispatchSerial_;
  exits_.insert(exits_.end(), heldExits_.begin(), heldExits_.end());
  heldExits_.clear();
  // Enter: pairs met since the last dispatch (and those that callbacks of this pass bring about).
  while (!enters_.empty()) {
    std::vector<std::pair<Key, uint64_t>> batch;
    batch.swap(enters_);
    for (auto& [key, id] : batch) {
      auto it = pairs_.find(key);
      if (it == pairs_.end() || it->second.id != id || !it->second.enterPending) continue;
      // Cleared before the hooks run: if one of them ends the contact, Untouch then sees an Enter
      // that was heard and gives it an Exit.
      it->second.enterPending = false;
      // A pair entered in dispatch 12 is passed over by the Stay pass of 12 and gets its first
      // Stay in 13.
      it->second.enteredIn = dispatchSerial_;
      Pair p = it->second;
      Report(p, &Component::OnTriggerEnter, &Component::OnCollisionEnter);
    }
  }
  // Stay: every trigger pair still overlapping that entered in an earlier step, in the order of their serials.
  std::vector<std::pair<Key, uint64_t>> staying;
  staying.reserve(stayKeys_.size());
  for (const Key& key : stayKeys_) {
    const Pair& p = pairs_.at(key);
    if (p.count > 0 && !p.enterPending && p.enteredIn != dispatchSerial_) staying.push_back({key, p.id});
  }
  std::sort(staying.begin(), staying.end());
  for (auto& [key, id] : staying) {
    auto it = pairs_.find(key);
    // An earlier Stay hook may have ended this pair.
    if (it == pairs_.end() || it->second.id != id || it->second.count == 0) continue;
    Pair p = it->second;
    Deliver(*p.a, p.aBody, *p.b, &Component::OnTriggerStay);
    Deliver(*p.b, p.bBody, *p.a, &Component::OnTriggerStay);
  }
  // Exit: pairs that stopped touching, and those that callbacks end meanwhile.
  while (!exits_.empty()) {
    std::vector<Exit> batch;
    batch.swap(exits_);
    for (Exit& e : batch) {
      auto it = pairs_.find(e.key);
      // When the key now belongs to a pair with another id, that one is left alone and the Exit is
      // reported from the queued copy.
      if (it != pairs_.end() && it->second.id == e.pair.id) {
        if (it->second.count > 0 || !it->second.exitPending) continue;  // touching again
        Erase(it);
      }
      ExitNow(e.pair);
    }
  }
  deferring_ = false;
}

// Reports the queued Exits that involve this collider at once, while its pointer in the copies is
// still good. They are taken out of both queues first, since hooks may queue more.
void ContactTracker::FlushExitsOf(const Collider& c) {
  if (deferring_) return;  // the dispatch's Exit pass comes before anything is freed
  std::vector<Exit> now;
  auto take = [&](const Exit& e) {
    if (e.pair.a != &c && e.pair.b != &c) return false;
    now.push_back(e);
    return true;
  };
  std::erase_if(exits_, take);
  std::erase_if(heldExits_, take);
  for (Exit& e : now) {
    auto it = pairs_.find(e.key);
    if (it != pairs_.end() && it->second.id == e.pair.id) {
      if (it->second.count > 0 || !it->second.exitPending) continue;
      Erase(it);
    }
    ExitNow(e.pair);
  }
}

bool ContactTracker::IsTouching(const Collider& a, const Collider& b) const {
  // Serial 0 is what a collider has before it is first attached, so it cannot be in a pair.
  if (a.state().serial == 0 || b.state().serial == 0) return false;
  auto it = pairs_.find(KeyOf(a, b));
  return it != pairs_.end() && it->second.count > 0;
}

// Walks all pairs of the world, so its cost grows with them, and compares the layer the other
// object has now.
bool ContactTracker::IsTouchingLayers(const Collider& c, LayerMask mask) const {
  const uint64_t serial = c.state().serial;
  if (serial == 0) return false;
  for (const auto& [key, p] : pairs_) {
    if (p.count == 0 || (key.lo != serial && key.hi != serial)) continue;
    const Collider* other = p.a == &c ? p.b : p.a;
    if (mask.Contains(other->gameObject().layer())) return true;
  }
  return false;
}

}  // namespace engine
