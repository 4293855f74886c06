#pragma once
// What content may set on a component type and call on it: its fields and its callable methods, described once
// in the type's static Describe function. The scene loader, button wiring, delayed calls and the debug window all
// read this description.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/content/asset.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace engine {

class AssetCache;

enum class FieldKind { Int, Float, Bool, String, Vec2, Vec3, Color, LayerMask, Object, Component, Prefab, Asset };

// How one value of a field is read from content.
struct ValueType {
  FieldKind kind = FieldKind::Int;
  // Component references: whether an object carries the wanted component, and its name for messages.
  bool (*hasComponent)(const GameObject&) = nullptr;
  const char* componentName = nullptr;
  // Asset references: loads the asset at a content path (throws a content error when it cannot).
  const Asset* (*loadAsset)(AssetCache&, const std::string& path) = nullptr;
};

struct FieldInfo {
  std::string name;
  ValueType value;
  bool isArray = false;
  std::function<void*(Component&)> address;  // the field itself (for arrays: the std::vector)
  // Arrays only: resize the vector and address one element.
  void (*resize)(void* vector, size_t size) = nullptr;
  void* (*element)(void* vector, size_t index) = nullptr;
  size_t (*size)(const void* vector) = nullptr;
};

using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

struct MethodInfo {
  std::string name;
  int argIndex = 0;  // which MethodArg alternative the method takes (0: none)
  std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
  std::string name;
  const std::type_info* cppType = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(const std::string& n) const;
  const MethodInfo* FindMethod(const std::string& n) const;
};

// Maps a C++ field type to how content writes it.
template <typename T>
struct FieldTraits;
template <> struct FieldTraits<int> { static ValueType Type() { return {FieldKind::Int}; } };
template <> struct FieldTraits<float> { static ValueType Type() { return {FieldKind::Float}; } };
template <> struct FieldTraits<bool> { static ValueType Type() { return {FieldKind::Bool}; } };
template <> struct FieldTraits<std::string> { static ValueType Type() { return {FieldKind::String}; } };
template <> struct FieldTraits<Vec2> { static ValueType Type() { return {FieldKind::Vec2}; } };
template <> struct FieldTraits<Vec3> { static ValueType Type() { return {FieldKind::Vec3}; } };
template <> struct FieldTraits<Color> { static ValueType Type() { return {FieldKind::Color}; } };
template <> struct FieldTraits<LayerMask> { static ValueType Type() { return {FieldKind::LayerMask}; } };
template <> struct FieldTraits<ObjectRef> { static ValueType Type() { return {FieldKind::Object}; } };
template <> struct FieldTraits<PrefabRef> { static ValueType Type() { return {FieldKind::Prefab}; } };
template <typename C>
struct FieldTraits<Ref<C>> {
  static ValueType Type() {
    ValueType v{FieldKind::Component};
    v.hasComponent = [](const GameObject& go) { return go.GetComponent<C>() != nullptr; };
    v.componentName = typeid(C).name();
    return v;
  }
};
template <typename A>
  requires std::is_base_of_v<Asset, A>
struct FieldTraits<const A*> {
  static ValueType Type();  // defined in asset_cache.h, which knows how to load
};

template <typename T>
struct IsVector : std::false_type {};
template <typename E>
struct IsVector<std::vector<E>> : std::true_type {
  using Element = E;
};

// Handed to a component type's static Describe(TypeBuilder<T>&).
template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <typename Owner, typename F>
  TypeBuilder& Field(const char* name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    FieldInfo f;
    f.name = name;
    f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    if constexpr (IsVector<F>::value) {
      using E = typename IsVector<F>::Element;
      f.isArray = true;
      f.value = FieldTraits<E>::Type();
      f.resize = [](void* v, size_t n) { static_cast<F*>(v)->resize(n); };
      f.element = [](void* v, size_t i) -> void* { return &(*static_cast<F*>(v))[i]; };
      f.size = [](const void* v) { return static_cast<const F*>(v)->size(); };
    } else {
      f.value = FieldTraits<F>::Type();
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <typename Owner>
  TypeBuilder& Method(const char* name, void (Owner::*method)()) {
    info_.methods.push_back({name, 0, [method](Component& c, const MethodArg&) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  template <typename Owner, typename A>
  TypeBuilder& Method(const char* name, void (Owner::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    MethodArg probe{Arg{}};
    info_.methods.push_back({name, static_cast<int>(probe.index()), [method](Component& c, const MethodArg& a) {
                               const Arg* v = std::get_if<Arg>(&a);
                               (static_cast<T&>(c).*method)(v ? *v : Arg{});
                             }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

}  // namespace engine

// Asset fields need the cache's loader; it lives beside the cache.
#include "engine/content/asset_cache.h"
