#pragma once
// What each template placed in a stage is to the lint (tools/stage_lint/object-kinds.json): its kind, and the
// mechanic it shows a player, so that variants (a fire gun facing left or right) count as one mechanic.
//   ObjectKinds kinds = ReadObjectKinds("tools/stage_lint/object-kinds.json");
//   const ObjectKind* k = kinds.Find("Walker");   // {kind "enemy", mechanic "walker"}
#include <map>
#include <string>

namespace stage_lint {

struct ObjectKind {
  std::string kind;      // enemy, hazard, pickup, platform, mechanism, checkpoint, sign, marker
  std::string mechanic;  // what a player meets ("walker", "fire gun"); empty for pickups and markers
  bool star = false;     // a stage's star
};

class ObjectKinds {
 public:
  // Parses the table; throws LintError naming the file for a kind that is not one of the list.
  static ObjectKinds Parse(const std::string& file, const std::string& text);
  const ObjectKind* Find(const std::string& type) const;
  void Add(const std::string& type, ObjectKind kind) { kinds_[type] = std::move(kind); }
  const std::string& file() const { return file_; }

  // Kinds a player must see (never under the HUD), and those that hurt.
  static bool MustBeSeen(const std::string& kind);

 private:
  std::string file_;
  std::map<std::string, ObjectKind> kinds_;
};

}  // namespace stage_lint
