#pragma once
// A template of an object tree, read from a scene or prefab file and checked once; instantiating it needs no
// more parsing. Field values are typed at load, so a wrong value is found when the file is read.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/content/type_info.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace engine {

struct Prototype;

// A reference to an object by its path. In a scene file the path starts at a root object ("Canvas/Hearts");
// inside a template it is relative to the template's own root ("." is the root, "Feet" a child).
struct ObjectPath {
  std::string path;
  const Prototype* anchor = nullptr;  // the template root the path is relative to; nullptr: the scene's roots
};

struct FieldValue;
using FieldValueList = std::vector<FieldValue>;
struct FieldValue {
  std::variant<int, float, bool, std::string, Vec2, Vec3, Color, LayerMask, ObjectPath, PrefabRef, const Asset*,
               FieldValueList>
      value;
};

struct FieldSetting {
  const FieldInfo* field = nullptr;
  FieldValue value;
  std::string place;  // for messages
};

struct ComponentPrototype {
  const TypeInfo* type = nullptr;
  std::vector<FieldSetting> settings;
  bool enabled = true;
  std::string place;
};

struct Prototype {
  std::string file;   // the content file it came from
  std::string place;  // where in that file
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool persistent = false;  // kept alive across scene loads
  Vec3 position{};
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  std::vector<ComponentPrototype> components;
  std::vector<std::unique_ptr<Prototype>> children;
};

// A deep copy whose relative references point into the copy.
std::unique_ptr<Prototype> Clone(const Prototype& original);

// Sets one field on a template's root: "field" on the first component that has it, "Type.field" on that type.
// Returns false when no component has such a field.
const FieldInfo* FindOverrideField(const Prototype& root, const std::string& key);
bool Override(Prototype& root, const std::string& key, FieldValue value, const std::string& place);

// A scene read from its file: its root objects, ready to instantiate.
struct PreparedScene {
  std::string name;
  std::string file;
  std::vector<std::unique_ptr<Prototype>> roots;
};

}  // namespace engine
