#pragma once
// Field types that refer to other things: objects and components (by generation-checked id, so a reference to
// something destroyed reads as empty), templates, and layer masks.
#include <cstdint>

#include "engine/core/object_id.h"

namespace engine {

class GameObject;
struct Prototype;

// Looks an id up in the running game; nullptr when the object is gone.
GameObject* ResolveObject(ObjectId id);

struct ObjectRef {
  ObjectId id;
  ObjectRef() = default;
  ObjectRef(const GameObject* object);  // NOLINT: a reference is made from the object it names
  GameObject* Get() const { return ResolveObject(id); }
  GameObject* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
};

template <typename T>
struct Ref {
  ObjectId id;
  Ref() = default;
  Ref(const T* component);  // NOLINT
  T* Get() const;
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
};

// A template (prefab) by name.
struct PrefabRef {
  const Prototype* prototype = nullptr;
  explicit operator bool() const { return prototype != nullptr; }
};

struct LayerMask {
  uint32_t bits = 0;
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  static constexpr LayerMask Of(int layer) { return LayerMask{1u << layer}; }
  static constexpr LayerMask All() { return LayerMask{0xFFFFu}; }
  constexpr LayerMask operator|(LayerMask other) const { return LayerMask{bits | other.bits}; }
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {
inline ObjectRef::ObjectRef(const GameObject* object) : id(object ? object->id() : ObjectId{}) {}
template <typename T>
Ref<T>::Ref(const T* component) : id(component ? component->objectId() : ObjectId{}) {}
template <typename T>
T* Ref<T>::Get() const {
  GameObject* go = ResolveObject(id);
  return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace engine
