/*
 * Looks up component types by content name or C++ type, and a type's fields and methods by name,
 * returning nullptr when nothing matches.
 */
#include "engine/content/type_registry.h"

namespace engine {

TypeRegistry& TypeRegistry::Global() {
  // Built on the first call, so callers do not depend on static initialisation order.
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
  auto it = byType_.find(std::type_index(type));
  // Points at the TypeInfo that byName_ owns.
  return it == byType_.end() ? nullptr : it->second;
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

}  // namespace engine
