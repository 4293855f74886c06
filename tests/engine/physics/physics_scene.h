#pragma once
// A small world for the physics tests: a runtime with a PhysicsWorld, helpers that build objects with bodies and
// colliders, and a journal of the contact callbacks every ContactLog hears.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace physics_test {

constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step

struct Heard {
  long long step;
  std::string listener, event, other;
};

// Notes every contact callback of its object; `react` lets a test act from inside one.
struct ContactLog : engine::Behaviour {
  std::vector<Heard>* journal = nullptr;
  std::function<void(const std::string& event, const engine::Collision&)> react;

  void OnTriggerEnter(const engine::Collision& c) override { Note("TriggerEnter", c); }
  void OnTriggerStay(const engine::Collision& c) override { Note("TriggerStay", c); }
  void OnTriggerExit(const engine::Collision& c) override { Note("TriggerExit", c); }
  void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", c); }
  void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c); }

  void Note(const std::string& event, const engine::Collision& c) {
    journal->push_back({engine::Physics().stepCount(), gameObject().name(), event, c.gameObject->name()});
    if (react) react(event, c);
  }
};

// Moves its object by `delta` every physics step, as game code that moves things by their position does.
struct Slide : engine::Behaviour {
  engine::Vec2 delta;
  void FixedUpdate() override { transform().Translate(engine::Vec3{delta}); }
};

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() : world(rt.AddSystem(std::make_unique<engine::PhysicsWorld>())) {
    rt.layers.SetNames({"Default", "Ground", "Box", "Player", "Enemy"});
  }

  engine::GameObject& Object(const std::string& name, engine::Vec2 at, engine::GameObject* parent = nullptr) {
    engine::GameObject& go = engine::CreateObject(name);
    if (parent) go.transform().SetParent(&parent->transform());
    go.transform().SetPosition(at);
    return go;
  }
  engine::BoxCollider& Box(engine::GameObject& go, engine::Vec2 size, bool trigger = false) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
  }
  engine::CircleCollider& Circle(engine::GameObject& go, float radius, bool trigger = false) {
    auto& circle = go.AddComponent<engine::CircleCollider>();
    circle.SetRadius(radius);
    circle.SetTrigger(trigger);
    return circle;
  }
  engine::RigidBody& Body(engine::GameObject& go, engine::BodyType type, float gravityScale = 0) {
    auto& rb = go.AddComponent<engine::RigidBody>();
    rb.SetBodyType(type);
    rb.SetGravityScale(gravityScale);
    return rb;
  }
  ContactLog& Log(engine::GameObject& go) {
    auto& log = go.AddComponent<ContactLog>();
    log.journal = &journal;
    return log;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kStep);
  }
  // How many callbacks `listener` heard of `event` about `other`.
  int Count(const std::string& listener, const std::string& event, const std::string& other) const {
    int n = 0;
    for (const Heard& h : journal) n += h.listener == listener && h.event == event && h.other == other;
    return n;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const Heard& h : journal) out.push_back(h.listener + " " + h.event + " " + h.other);
    return out;
  }

  std::vector<Heard> journal;
  engine::Runtime rt;
  engine::PhysicsWorld& world;
};

}  // namespace physics_test
