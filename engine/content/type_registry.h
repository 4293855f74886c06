#pragma once
// Every component type that content can name. Filled by one hand-written list per library
// (engine/content/register_engine_types.cpp, game/register_all.cpp), never by static initialisers.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/content/type_info.h"

namespace engine {

class TypeRegistry {
 public:
  static TypeRegistry& Global();

  template <typename T>
  void Register(const char* name) {
    if (byName_.count(name)) return;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = &typeid(T);
    info->create = [] { return std::unique_ptr<Component>(MakeComponent<T>()); };
    TypeBuilder<T> builder(*info);
    T::Describe(builder);
    byType_[std::type_index(typeid(T))] = info.get();
    byName_[name] = std::move(info);
  }

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(const std::type_info& type) const;

 private:
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace engine
