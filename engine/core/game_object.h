#pragma once
// A thing in a scene: a name, a tag, a layer, an active flag, a transform and components.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_id.h"
#include "engine/core/transform.h"

namespace engine {

class ObjectRegistry;

class GameObject {
 public:
  GameObject(ObjectRegistry& registry, ObjectId id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  ObjectId id() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  // Destruction is deferred to the end of the frame.
  bool isDestroyed() const { return destroyPending_; }
  // The scene the object belongs to; 0 for objects kept alive across scene loads.
  int sceneHandle() const { return sceneHandle_; }

  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren() const;
  template <typename T>
  T& AddComponent() {
    auto owned = MakeComponent<T>();
    T& ref = *owned;
    Attach(std::move(owned), nullptr);
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component, const TypeInfo* type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  ObjectRegistry& registry() const { return registry_; }

 private:
  friend class ObjectRegistry;
  void Attach(std::unique_ptr<Component> component, const TypeInfo* type);

  ObjectRegistry& registry_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = false;  // its batch has been brought to life (Awake ran where due)
  bool destroyPending_ = false;
  int sceneHandle_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/object_registry.h"

namespace engine {
template <typename T>
T* GameObject::GetComponentInChildren() const {
  if (auto* t = GetComponent<T>()) return t;
  for (ObjectId child : transform_.children())
    if (auto* go = registry_.Get(child))
      if (auto* t = go->GetComponentInChildren<T>()) return t;
  return nullptr;
}
}  // namespace engine
