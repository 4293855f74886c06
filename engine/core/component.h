#pragma once
// Components give objects their behaviour. The engine calls the hooks below; a component overrides only the
// ones it needs. Hooks run only while the component is enabled and its object is active in the hierarchy.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/object_id.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct TypeInfo;

// What a contact tells the game: the other collider, its object and the object's tag.
struct Collision {
  Collider* collider = nullptr;        // the other collider
  GameObject* gameObject = nullptr;    // the other collider's object
  const std::string* tag = nullptr;    // that object's tag
  bool CompareTag(const std::string& t) const { return tag && *tag == t; }
};

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  ObjectId objectId() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, awake and on an object that is active in the hierarchy: the hooks run.
  bool isActiveAndEnabled() const { return live_; }

  const TypeInfo* type() const { return type_; }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnGUI() {}

  // Contact hooks, called after each physics step.
  virtual void OnTriggerEnter(const Collision&) {}
  virtual void OnTriggerStay(const Collision&) {}
  virtual void OnTriggerExit(const Collision&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // Called by the loader once every field is set and every reference is resolved, before Awake.
  virtual void OnFieldsLoaded() {}

  // Whether its type may act on OnTriggerStay; trigger pairs with no such component on either side skip the Stay
  // pass, so zones that only overlap each other cost nothing each step.
  bool mayHearTriggerStay() const { return mayHearTriggerStay_; }

 private:
  template <typename T>
  friend std::unique_ptr<T> MakeComponent();
  friend class ObjectRegistry;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;       // OnEnable called and OnDisable not since
  bool startQueued_ = false;
  bool mayHearTriggerStay_ = true;  // true unless its type is known not to override OnTriggerStay
};

// A new component of type T, knowing which contact hooks T overrides.
template <typename T>
std::unique_ptr<T> MakeComponent() {
  auto c = std::make_unique<T>();
  using Base = void (Component::*)(const Collision&);
  // A hook declared where it cannot be seen from here counts as heard.
  if constexpr (requires { &T::OnTriggerStay; })
    c->mayHearTriggerStay_ = !std::is_same_v<decltype(&T::OnTriggerStay), Base>;
  return c;
}

// The base of the game's behaviour components.
class Behaviour : public Component {};

}  // namespace engine
