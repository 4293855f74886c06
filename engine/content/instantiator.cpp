/*
 * Builds live objects from prototypes in two passes. Build creates the dormant objects and their
 * components and writes plain values, while references to objects and components are queued.
 * ResolveReferences then looks up the targets, stores their ids and calls OnFieldsLoaded on the
 * components. Call it after all the Build calls whose objects refer to each other, and while the
 * prototypes still exist, because the queue points into them.
 */
#include "engine/content/content_error.h"
#include "engine/content/content_loader.h"
#include "engine/core/game_object.h"

namespace engine {

GameObject& Instantiator::Build(const Prototype& prototype, int sceneHandle, GameObject* parent) {
  GameObject& root = BuildNode(prototype, sceneHandle, parent);
  // Only objects built without a parent can be the first name of a scene-level path.
  if (!parent) sceneRoots_.push_back(root.id());
  return root;
}

GameObject& Instantiator::BuildNode(const Prototype& node, int sceneHandle, GameObject* parent) {
  GameObject& go = registry_.CreateDormant(node.name, sceneHandle);
  // Lets Lookup get from an anchor prototype to its object. Building the same prototype again
  // replaces the entry, so resolve the first build's references before that.
  built_[&node] = go.id();
  // Added before the children are built, so a parent comes ahead of its descendants in the batch.
  batch_.push_back(go.id());
  go.SetTag(node.tag);
  go.SetLayer(node.layer);
  if (parent) registry_.SetParent(go, parent);
  Transform& t = go.transform();
  t.SetLocalPosition(node.position);
  t.SetLocalRotation(node.rotation);
  t.SetLocalScale(node.scale);
  for (const auto& cp : node.components) {
    Component& c = go.AddComponent(cp.type->create(), cp.type);
    if (!cp.enabled) c.SetEnabled(false);
    for (const auto& s : cp.settings) Apply(c, s, node);
    loaded_.push_back(&c);
  }
  for (const auto& child : node.children) BuildNode(*child, sceneHandle, &go);
  // Inactive objects are built whole, then switched off, so their children know they are hidden.
  if (!node.active) registry_.SetActive(go, false);
  return go;
}

void Instantiator::Apply(Component& c, const FieldSetting& s, const Prototype& owner) {
  const FieldInfo& field = *s.field;
  void* slot = field.address(c);
  if (!field.isArray) {
    Store(c, field, field.value, s.value, slot, owner, s.place);
    return;
  }
  const auto& list = std::get<FieldValueList>(s.value.value);
  // Sized once before any element is stored, since resizing later could move slots that queued
  // references point to. A list of three fills [0] to [2]; an empty list leaves the array empty.
  field.resize(slot, list.size());
  for (size_t i = 0; i < list.size(); ++i)
    Store(c, field, field.value, list[i], field.element(slot, i), owner, s.place + "[" + std::to_string(i) + "]");
}

// The kind decides the cast, so it must match the member behind the slot. A value holding another
// type makes std::get throw.
void Instantiator::Store(Component& c, const FieldInfo& field, const ValueType& type, const FieldValue& v,
                         void* slot, const Prototype& owner, const std::string& place) {
  switch (type.kind) {
    case FieldKind::Int: *static_cast<int*>(slot) = std::get<int>(v.value); break;
    case FieldKind::Float: *static_cast<float*>(slot) = std::get<float>(v.value); break;
    case FieldKind::Bool: *static_cast<bool*>(slot) = std::get<bool>(v.value); break;
    case FieldKind::String: *static_cast<std::string*>(slot) = std::get<std::string>(v.value); break;
    case FieldKind::Vec2: *static_cast<Vec2*>(slot) = std::get<Vec2>(v.value); break;
    case FieldKind::Vec3: *static_cast<Vec3*>(slot) = std::get<Vec3>(v.value); break;
    case FieldKind::Color: *static_cast<Color*>(slot) = std::get<Color>(v.value); break;
    case FieldKind::LayerMask: *static_cast<LayerMask*>(slot) = std::get<LayerMask>(v.value); break;
    case FieldKind::Prefab: *static_cast<PrefabRef*>(slot) = std::get<PrefabRef>(v.value); break;
    case FieldKind::Asset: *static_cast<const Asset**>(slot) = std::get<const Asset*>(v.value); break;
    // An empty path queues nothing, and the slot keeps what the component was created with.
    case FieldKind::Object:
    case FieldKind::Component:
      // Both reference kinds keep the object id first; they are filled once every object exists.
      if (!std::get<ObjectPath>(v.value).path.empty()) refs_.push_back({&c, &field, &v, slot, &owner, place});
      break;
  }
}

GameObject* Instantiator::Lookup(const ObjectPath& path) const {
  std::string_view rest = path.path;
  Transform* at = nullptr;
  if (path.anchor) {
    auto it = built_.find(path.anchor);
    if (it == built_.end()) return nullptr;
    GameObject* root = registry_.Get(it->second);
    if (!root) return nullptr;
    if (rest == ".") return root;
    at = root->transform().Find(rest);
  } else {
    // "Canvas/Panel/Title" splits into the root name "Canvas" and "Panel/Title" to find below it.
    // Without a slash the whole text is the root name.
    size_t slash = rest.find('/');
    std::string_view first = rest.substr(0, slash);
    for (ObjectId id : sceneRoots_) {
      GameObject* root = registry_.Get(id);
      if (!root || root->name() != first) continue;
      at = slash == std::string_view::npos ? &root->transform() : root->transform().Find(rest.substr(slash + 1));
      // Roots may share a name: if this one lacks the rest of the path, the next is tried.
      if (at) break;
    }
  }
  return at ? &at->gameObject() : nullptr;
}

void Instantiator::ResolveReferences() {
  for (const PendingRef& r : refs_) {
    const ObjectPath& path = std::get<ObjectPath>(r.value->value);
    GameObject* target = Lookup(path);
    if (!target) throw ContentError(r.owner->file, r.place, "no object at path '" + path.path + "'");
    // The slot receives just an object id, so a missing component has to be caught here.
    if (r.field->value.kind == FieldKind::Component && !r.field->value.hasComponent(*target))
      throw ContentError(r.owner->file, r.place,
                         "the object at '" + path.path + "' has no component of the type this field needs");
    // ObjectRef and Ref<T> both start with the object id.
    *static_cast<ObjectId*>(r.slot) = target->id();
  }
  // The queue empties but built_ and sceneRoots_ stay, so later builds can refer to objects made
  // earlier.
  refs_.clear();
  // Runs after all references are filled, so a component's check can rely on them.
  for (Component* c : loaded_) {
    try {
      c->OnFieldsLoaded();
    } catch (const ContentError& e) {
      // A component's own check knows what is wrong, not where it was written: name its object's file and place.
      if (!e.file().empty()) throw;
      // Scans for the prototype by object id, which happens only on failure. A place "speed" in an
      // object at objects[2] "Player" is reported as objects[2] "Player" > speed.
      for (const auto& [node, id] : built_)
        if (id == c->objectId()) throw ContentError(node->file, node->place + " > " + e.place(), e.detail());
      throw;
    }
  }
  loaded_.clear();
}

}  // namespace engine
