#include "engine/core/game_object.h"

#include "engine/content/type_registry.h"

namespace engine {

GameObject::GameObject(ObjectRegistry& registry, ObjectId id, std::string name)
    : registry_(registry), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) { registry_.SetActive(*this, on); }

void GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
  component->owner_ = this;
  Component& c = *component;
  component->type_ = type ? type : TypeRegistry::Global().Find(typeid(c));
  components_.push_back(std::move(component));
  // Added to an object that is already alive: it wakes at once, as a scene object would.
  if (live_ && activeInHierarchy_ && !destroyPending_) {
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && activeInHierarchy_) {
      c.enabled_ = false;  // let the registry do the enabling bookkeeping
      registry_.SetComponentEnabled(c, true);
    }
  }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
  Component& ref = *component;
  Attach(std::move(component), type);
  return ref;
}

}  // namespace engine
