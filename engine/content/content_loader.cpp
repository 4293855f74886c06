/*
 * Turns the JSON of scenes and templates into trees of Prototype nodes. A Reader walks the parsed
 * document: ReadObject calls itself for children and ReadComponent turns each component into typed
 * settings. An object that names a template leads back into ContentLoader::Prefab, which reads
 * that template's file the same way and caches the result by name. The first fault throws a
 * ContentError, whose place is built up along the walk.
 */
#include "engine/content/content_loader.h"

#include <algorithm>

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/content/json_fields.h"
#include "engine/content/json_reader.h"
#include "engine/content/type_registry.h"
#include "engine/core/layers.h"
#include "engine/platform/message_text.h"

namespace engine {

using nlohmann::json;

namespace {

// Reads the objects of one file. It holds references to the loader and the file name, and the
// contexts it makes capture the Reader itself, so neither it nor they may outlive the call that
// created it.
struct Reader {
  ContentLoader& loader;
  const std::string& file;
  bool inTemplate;  // references are relative to the template root

  [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
    throw ContentError(file, place, what);
  }

  // The template lookup given to field readers rethrows a fault inside a template as a fault at
  // the place that asked for it, with the inner message kept. With nested templates the message
  // thus traces the whole chain.
  FieldContext Context(const Prototype* anchor) {
    return FieldContext{file, loader.assets(), loader.layers(),
                        [this](const std::string& name, const std::string& place) -> const Prototype& {
                          try {
                            return loader.Prefab(name);
                          } catch (const ContentError& inner) {
                            Fail(place, "template '" + name + "': " + inner.what());
                          }
                        },
                        anchor};
  }

  // With two numbers, z comes from `fallback`: `[3, 4]` over a fallback z of 2 gives (3, 4, 2).
  Vec3 ReadVec3(const json& v, const std::string& place, Vec3 fallback) const {
    if (!v.is_array() || v.size() < 2 || v.size() > 3 ||
        !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); }))
      Fail(place, "expected [x, y] or [x, y, z], found " + JsonReader::Shown(v));
    JsonReader r(file);
    return {r.Float(v[0], place), r.Float(v[1], place), v.size() == 3 ? r.Float(v[2], place) : fallback.z};
  }

  // The type is looked up before the other keys are read, since it decides which fields exist and
  // how their values are read. The finished component is appended to `node`, so components copied
  // from a template stay.
  void ReadComponent(const json& def, Prototype& node, const std::string& place, const Prototype* anchor) {
    if (!def.is_object()) Fail(place, "a component is an object with a \"type\"");
    auto typeIt = def.find("type");
    if (typeIt == def.end() || !typeIt->is_string()) Fail(place, "a component needs a \"type\"");
    std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (!type) Fail(place, "unknown component type '" + typeName + "'");
    ComponentPrototype proto;
    proto.type = type;
    // Error places grow from here, as in `objects[0] "Coin" > components[1] AudioSource > volume`.
    proto.place = place + " " + typeName;
    FieldContext ctx = Context(anchor);
    for (auto it = def.begin(); it != def.end(); ++it) {
      if (it.key() == "type") continue;
      if (it.key() == "enabled") {
        if (!it->is_boolean()) Fail(proto.place + " > enabled", "expected true or false");
        proto.enabled = it->get<bool>();
        continue;
      }
      const FieldInfo* field = type->FindField(it.key());
      std::string fieldPlace = proto.place + " > " + it.key();
      if (!field) Fail(fieldPlace, "unknown field '" + it.key() + "' of " + typeName);
      proto.settings.push_back({field, ReadFieldValue(*it, *field, ctx, fieldPlace), fieldPlace});
    }
    node.components.push_back(std::move(proto));
  }

  std::unique_ptr<Prototype> ReadObject(const json& def, const std::string& place, const Prototype* anchor) {
    if (!def.is_object()) Fail(place, "an object is a JSON object");
    std::unique_ptr<Prototype> node;
    // The name is added early so that later errors can show it. A name that is not a string is
    // passed over here and refused in the loop below.
    std::string label = place;
    if (auto name = def.find("name"); name != def.end() && name->is_string())
      label += " \"" + Shortened(name->get_ref<const std::string&>()) + "\"";

    // A template instance starts as a copy of the template.
    if (auto prefab = def.find("prefab"); prefab != def.end()) {
      if (!prefab->is_string()) Fail(label + " > prefab", "a template is named by a string");
      const Prototype& original = Context(anchor).prefab(prefab->get<std::string>(), label + " > prefab");
      node = Clone(original);
      node->file = file;
      node->place = label;
    } else {
      node = std::make_unique<Prototype>();
      node->file = file;
      node->place = label;
    }
    // In a template the outermost object becomes the anchor, passed down to its components and
    // children. In a scene there is none.
    const Prototype* ownAnchor = inTemplate ? (anchor ? anchor : node.get()) : nullptr;

    // nlohmann::json sorts object keys by default, so the order in the file does not matter:
    // "components" comes before "fields", and components added here are already on the node when
    // overrides are looked up.
    for (auto it = def.begin(); it != def.end(); ++it) {
      const std::string& key = it.key();
      const json& v = *it;
      std::string at = label + " > " + key;
      if (key == "prefab") {
        continue;
      } else if (key == "name") {
        if (!v.is_string()) Fail(at, "expected a string");
        node->name = v.get<std::string>();
      } else if (key == "tag") {
        if (!v.is_string()) Fail(at, "expected a string");
        node->tag = v.get<std::string>();
      } else if (key == "layer") {
        if (!v.is_string()) Fail(at, "expected a layer name");
        node->layer = loader.layers().NameToLayer(v.get<std::string>());
        if (node->layer < 0) Fail(at, "unknown layer '" + v.get<std::string>() + "'");
      } else if (key == "active" || key == "persistent") {
        if (!v.is_boolean()) Fail(at, "expected true or false");
        (key == "active" ? node->active : node->persistent) = v.get<bool>();
      } else if (key == "position") {
        // A two-number position keeps the z the node already has, such as one copied from its
        // template.
        node->position = ReadVec3(v, at, node->position);
      } else if (key == "rotation") {
        if (!v.is_number()) Fail(at, "expected degrees");
        node->rotation = JsonReader(file).Float(v, at);
      } else if (key == "scale") {
        // Unlike position, a two-number scale sets z to 1, whatever the template had.
        node->scale = ReadVec3(v, at, Vec3{1, 1, 1});
      } else if (key == "components") {
        if (!v.is_array()) Fail(at, "expected a list of components");
        for (size_t i = 0; i < v.size(); ++i)
          ReadComponent(v[i], *node, at + "[" + std::to_string(i) + "]", ownAnchor);
      } else if (key == "children") {
        if (!v.is_array()) Fail(at, "expected a list of objects");
        for (size_t i = 0; i < v.size(); ++i)
          node->children.push_back(ReadObject(v[i], at + "[" + std::to_string(i) + "]", ownAnchor));
      } else if (key == "fields") {
        if (!def.contains("prefab")) Fail(at, "\"fields\" overrides the fields of a template instance");
        if (!v.is_object()) Fail(at, "expected an object of field values");
        FieldContext ctx = Context(anchor);
        for (auto f = v.begin(); f != v.end(); ++f) {
          std::string fieldPlace = at + " > " + f.key();
          // The field is found first because its type decides how the value is read.
          const FieldInfo* field = FindOverrideField(*node, f.key());
          if (!field) Fail(fieldPlace, "no component of the template has a field '" + f.key() + "'");
          Override(*node, f.key(), ReadFieldValue(*f, *field, ctx, fieldPlace), fieldPlace);
        }
      } else {
        Fail(at, "unknown key '" + key + "'");
      }
    }
    // Checked last, so a template instance may leave out "name" and keep the copied one.
    if (node->name.empty()) Fail(label, "an object needs a \"name\"");
    return node;
  }
};

}  // namespace

std::unique_ptr<PreparedScene> ContentLoader::PrepareScene(const std::string& name, const std::string& file) {
  return PrepareSceneText(name, file, assets_.ReadText(file));
}

// `file` only labels the nodes and errors here; nothing is read from it. "objects" may be absent,
// so `{}` gives a scene with no roots.
std::unique_ptr<PreparedScene> ContentLoader::PrepareSceneText(const std::string& name, const std::string& file,
                                                              const std::string& text) {
  json doc = ParseContentJson(file, text);
  if (!doc.is_object()) throw ContentError(file, "", "a scene is a JSON object with \"objects\"");
  auto scene = std::make_unique<PreparedScene>();
  scene->name = name;
  scene->file = file;
  Reader reader{*this, file, false};
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "objects") throw ContentError(file, it.key(), "unknown key '" + it.key() + "'");
    if (!it->is_array()) throw ContentError(file, "objects", "expected a list of objects");
    for (size_t i = 0; i < it->size(); ++i)
      scene->roots.push_back(reader.ReadObject((*it)[i], "objects[" + std::to_string(i) + "]", nullptr));
  }
  return scene;
}

// The cache is asked first, so a template added through AddPrefab needs no file and its name is
// not checked. The reference returned points at the cached prototype itself.
const Prototype& ContentLoader::Prefab(const std::string& name) {
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return *it->second;
  // Neither a slash nor a dot is allowed, so the name cannot form a path: `ui/Button` is refused.
  bool validName = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ';
  });
  if (!validName) throw ContentError("prefabs/", "", "'" + name + "' is not a template name");
  std::string file = "prefabs/" + name + ".json";
  // The list holds the templates now being read, outermost first. If A uses B and B uses A, the
  // second request for A finds [A, B] and throws instead of recursing without end.
  if (std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), name) != loadingPrefabs_.end())
    throw ContentError(file, "", "the template contains itself");
  loadingPrefabs_.push_back(name);
  // Takes the name off the list on a throw as well; a failed template would otherwise be reported
  // as containing itself when asked for again.
  struct Pop {
    std::vector<std::string>& list;
    ~Pop() { list.pop_back(); }
  } pop{loadingPrefabs_};
  json doc = ParseContentJson(file, assets_.ReadText(file));
  Reader reader{*this, file, true};
  auto proto = reader.ReadObject(doc, "", nullptr);
  const Prototype& ref = *proto;
  // Stored only once it has been read completely, so a template that fails leaves no entry behind.
  prefabs_[name] = std::move(proto);
  return ref;
}

// Replaces an entry of the same name, so a reference that Prefab returned earlier for that name
// must not be used afterwards.
void ContentLoader::AddPrefab(const std::string& name, std::unique_ptr<Prototype> prototype) {
  prefabs_[name] = std::move(prototype);
}

}  // namespace engine
