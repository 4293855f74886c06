// Every price, star total and counter that sets a small icon before its number leaves a gap between them: an icon
// drawn over the first digit reads as a different number ("1000" under a coin looks like "000").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "tests/game/stages/stage_catalog.h"

namespace {

using nlohmann::json;

// The node's components, by reference, so a found component outlives the call.
const json& Components(const json& node) {
  static const json none = json::array();
  const auto it = node.find("components");
  return it != node.end() && it->is_array() ? *it : none;
}

const json* Rect(const json& node) {
  for (const json& c : Components(node))
    if (c.value("type", "") == "RectTransform") return &c;
  return nullptr;
}

bool IsIcon(const json& node) {
  for (const json& c : Components(node))
    if (c.value("type", "") == "UIImage") {
      const std::string sprite = c.value("sprite", "");
      return sprite.find("icon") != std::string::npos || sprite.find("star_small") != std::string::npos;
    }
  return false;
}

bool IsLeftText(const json& node) {
  for (const json& c : Components(node))
    if (c.value("type", "") == "UIText") return c.value("align", "") == "left";
  return false;
}

float At(const json& node, int axis) {
  const json position = node.value("position", json::array({0, 0}));
  return position.size() > static_cast<size_t>(axis) ? position[axis].get<float>() : 0.f;
}

// Checks every icon against the left-aligned texts beside it on the same row among its siblings; returns how many
// such pairs it checked.
int CheckSiblings(const json& node, const std::string& path, const std::string& file) {
  int pairs = 0;
  const json children = node.value("children", json::array());
  const json centred = json::array({0.5, 0.5});
  for (const json& icon : children) {
    const json* ri = Rect(icon);
    if (!IsIcon(icon) || !ri || ri->value("anchorMin", json()) != centred) continue;
    for (const json& text : children) {
      const json* rt = Rect(text);
      if (!IsLeftText(text) || !rt || rt->value("anchorMin", json()) != centred) continue;
      const float iw = (*ri)["size"][0], ih = (*ri)["size"][1], tw = (*rt)["size"][0], th = (*rt)["size"][1];
      const bool sameRow = std::abs(At(icon, 1) - At(text, 1)) <= std::max(ih, th) / 2;
      if (!sameRow || At(icon, 0) > At(text, 0)) continue;
      const float gap = (At(text, 0) - tw / 2) - (At(icon, 0) + iw / 2);
      ++pairs;
      EXPECT_GE(gap, 1.f) << file << ": " << path << ": '" << text.value("name", "") << "' starts under its icon '"
                          << icon.value("name", "") << "'";
    }
  }
  for (const json& child : children) pairs += CheckSiblings(child, path + "/" + child.value("name", ""), file);
  return pairs;
}

TEST(IconLabelSpacing, NoIconCoversTheNumberBesideIt) {
  int pairs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(game_test::SourceDir() / "content" / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    const json scene = game_test::ReadJsonFile(entry.path());
    ASSERT_TRUE(scene.is_object()) << entry.path();
    for (const json& object : scene.value("objects", json::array()))
      pairs += CheckSiblings(object, object.value("name", ""), entry.path().filename().string());
  }
  // The menu's prices, star totals and coin display are such pairs: none found means the check looked at nothing.
  EXPECT_GE(pairs, 1) << "no icon with a number beside it was found";
}

}  // namespace
