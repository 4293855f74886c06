#pragma once
// Reads scenes and templates (prefabs) from JSON content files into checked prototypes, and builds live objects
// from prototypes. Every fault names the file, the place in it and what is wrong (ContentError).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/prototype.h"

namespace engine {

class AssetCache;
class Layers;
class ObjectRegistry;
class GameObject;

class ContentLoader {
 public:
  ContentLoader(AssetCache& assets, Layers& layers) : assets_(assets), layers_(layers) {}

  // Reads the scene file `file` (a content path).
  std::unique_ptr<PreparedScene> PrepareScene(const std::string& name, const std::string& file);
  // Reads a scene from text (tests and tools); `file` is used in messages.
  std::unique_ptr<PreparedScene> PrepareSceneText(const std::string& name, const std::string& file,
                                                  const std::string& text);
  // The template prefabs/<name>.json, read once.
  const Prototype& Prefab(const std::string& name);
  // Registers a template made in code (tests, stage loaders).
  void AddPrefab(const std::string& name, std::unique_ptr<Prototype> prototype);

  AssetCache& assets() { return assets_; }
  Layers& layers() { return layers_; }

 private:
  AssetCache& assets_;
  Layers& layers_;
  std::unordered_map<std::string, std::unique_ptr<Prototype>> prefabs_;
  std::vector<std::string> loadingPrefabs_;  // to catch a template that contains itself
};

// Builds the objects of a prototype tree as dormant objects of `sceneHandle` under `parent`, sets their fields,
// resolves references and returns them in creation order; call ObjectRegistry::BringToLife on the result.
// Scene-level references are looked up among `sceneRoots` (the prototypes of the scene being built).
class Instantiator {
 public:
  explicit Instantiator(ObjectRegistry& registry) : registry_(registry) {}
  GameObject& Build(const Prototype& prototype, int sceneHandle, GameObject* parent);
  // Resolves every reference made by Build calls so far; throws ContentError for a path that names nothing.
  void ResolveReferences();
  const std::vector<ObjectId>& batch() const { return batch_; }

 private:
  struct PendingRef {
    Component* component;
    const FieldInfo* field;
    const FieldValue* value;
    void* slot;
    const Prototype* owner;
    std::string place;
  };
  GameObject& BuildNode(const Prototype& node, int sceneHandle, GameObject* parent);
  void Apply(Component& c, const FieldSetting& s, const Prototype& owner);
  void Store(Component& c, const FieldInfo& field, const ValueType& type, const FieldValue& v, void* slot,
             const Prototype& owner, const std::string& place);
  GameObject* Lookup(const ObjectPath& path) const;

  ObjectRegistry& registry_;
  std::vector<ObjectId> batch_;
  std::vector<PendingRef> refs_;
  std::vector<Component*> loaded_;
  std::unordered_map<const Prototype*, ObjectId> built_;
  std::vector<ObjectId> sceneRoots_;
};

}  // namespace engine
