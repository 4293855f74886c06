/*
 * Deep-copies prototype trees and sets single fields on a tree's root. Clone makes two passes
 * sharing one map from original nodes to their copies: CopyTree fills it, then RemapTree repoints
 * object paths. The override functions search the root's own components in order and do not look
 * at its children.
 */
#include "engine/content/prototype.h"

#include <unordered_map>

namespace engine {

namespace {
void CopyTree(const Prototype& from, Prototype& to, std::unordered_map<const Prototype*, const Prototype*>& map) {
  to.file = from.file;
  to.place = from.place;
  to.name = from.name;
  to.tag = from.tag;
  to.layer = from.layer;
  to.active = from.active;
  to.persistent = from.persistent;
  to.position = from.position;
  to.rotation = from.rotation;
  to.scale = from.scale;
  to.components = from.components;
  // Both addresses stay good as map entries because nodes are held by unique_ptr and do not move
  // when a children vector grows.
  map[&from] = &to;
  for (const auto& child : from.children) {
    auto copy = std::make_unique<Prototype>();
    CopyTree(*child, *copy, map);
    to.children.push_back(std::move(copy));
  }
}

void Remap(FieldValue& v, const std::unordered_map<const Prototype*, const Prototype*>& map) {
  if (auto* path = std::get_if<ObjectPath>(&v.value)) {
    // A null anchor, or one outside the copied tree, is not in the map and stays as it is.
    if (auto it = map.find(path->anchor); it != map.end()) path->anchor = it->second;
  } else if (auto* list = std::get_if<FieldValueList>(&v.value)) {
    for (auto& item : *list) Remap(item, map);
  }
}

void RemapTree(Prototype& node, const std::unordered_map<const Prototype*, const Prototype*>& map) {
  for (auto& c : node.components)
    for (auto& s : c.settings) Remap(s.value, map);
  for (auto& child : node.children) RemapTree(*child, map);
}
}  // namespace

std::unique_ptr<Prototype> Clone(const Prototype& original) {
  auto copy = std::make_unique<Prototype>();
  std::unordered_map<const Prototype*, const Prototype*> map;
  CopyTree(original, *copy, map);
  // Must follow the complete copy, since the map has to hold every node before anchors are looked
  // up.
  RemapTree(*copy, map);
  return copy;
}

namespace {
std::pair<std::string, std::string> SplitKey(const std::string& key) {
  // "Camera.size" splits into "Camera" and "size"; without a dot the type name is empty and
  // matches any component.
  if (auto dot = key.find('.'); dot != std::string::npos) return {key.substr(0, dot), key.substr(dot + 1)};
  return {{}, key};
}
}  // namespace

const FieldInfo* FindOverrideField(const Prototype& root, const std::string& key) {
  auto [typeName, fieldName] = SplitKey(key);
  for (const auto& c : root.components) {
    if (!typeName.empty() && c.type->name != typeName) continue;
    if (const FieldInfo* f = c.type->FindField(fieldName)) return f;
  }
  return nullptr;
}

bool Override(Prototype& root, const std::string& key, FieldValue value, const std::string& place) {
  auto [typeName, fieldName] = SplitKey(key);
  for (auto& c : root.components) {
    if (!typeName.empty() && c.type->name != typeName) continue;
    const FieldInfo* field = c.type->FindField(fieldName);
    if (!field) continue;
    // Replacing an existing setting keeps one entry per field. Comparing pointers works because
    // FindField returns the address of the entry inside the TypeInfo.
    for (auto& s : c.settings)
      if (s.field == field) {
        s.value = std::move(value);
        s.place = place;
        return true;
      }
    c.settings.push_back({field, std::move(value), place});
    return true;
  }
  return false;
}

}  // namespace engine
