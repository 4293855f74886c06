#pragma once
// Reading typed field values from JSON content. Only the content loaders include this (it pulls in nlohmann/json).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/prototype.h"

namespace engine {

class AssetCache;
class Layers;

struct FieldContext {
  const std::string& file;
  AssetCache& assets;
  const Layers& layers;
  std::function<const Prototype&(const std::string& prefabName, const std::string& place)> prefab;
  const Prototype* anchor = nullptr;  // relative object paths inside a template; nullptr in a scene
};

// Converts `value` to the field's type; throws ContentError naming the file, `place` and what is wrong.
FieldValue ReadFieldValue(const nlohmann::json& value, const FieldInfo& field, const FieldContext& ctx,
                          const std::string& place);

}  // namespace engine
