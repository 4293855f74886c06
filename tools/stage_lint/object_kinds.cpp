/*
 * Builds the table of object kinds from JSON text and answers lookups in it. Parse checks the
 * outer shape first, then each entry's kind, and throws at the first bad one, so a caller gets a
 * full table or none.
 */
#include "object_kinds.h"

#include <nlohmann/json.hpp>

#include "stage_map.h"

namespace stage_lint {

namespace {
constexpr const char* kKinds[] = {"enemy", "hazard", "pickup", "platform", "mechanism", "checkpoint", "sign", "marker"};
}

ObjectKinds ObjectKinds::Parse(const std::string& file, const std::string& text) {
  ObjectKinds table;
  table.file_ = file;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw LintError(file + ": " + e.what());
  }
  if (!doc.is_object() || !doc.contains("templates") || !doc["templates"].is_object())
    throw LintError(file + ": expected {\"templates\": {NAME: {\"kind\": ...}}}");
  for (const auto& [type, entry] : doc["templates"].items()) {
    ObjectKind k;
    k.kind = entry.value("kind", "");
    // The match is exact, and an entry without a kind has the empty string here, so it is refused
    // as well.
    bool known = false;
    for (const char* name : kKinds) known |= k.kind == name;
    if (!known) throw LintError(file + ": " + type + " has the kind '" + k.kind + "', not one of the list");
    k.mechanic = entry.value("mechanic", "");
    k.star = entry.value("star", false);
    table.kinds_[type] = k;
  }
  return table;
}

// The pointer leads into the table's own map: it stays good while the table lives, also when Add
// brings in other types.
const ObjectKind* ObjectKinds::Find(const std::string& type) const {
  auto it = kinds_.find(type);
  return it == kinds_.end() ? nullptr : &it->second;
}

bool ObjectKinds::MustBeSeen(const std::string& kind) {
  return kind == "enemy" || kind == "hazard" || kind == "pickup" || kind == "platform";
}

}  // namespace stage_lint
