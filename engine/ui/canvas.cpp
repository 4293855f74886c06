/*
 * Keeps one list of enabled canvases for the whole process, in the order they were enabled.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/content/type_info.h"

namespace engine {

namespace {
std::vector<Canvas*>& LiveList() {
  static std::vector<Canvas*> list;
  return list;
}
}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) { t.Field("sortingOrder", &Canvas::sortingOrder); }

// Takes the canvas off the list so no dangling pointer remains; if it is already off, nothing
// happens.
Canvas::~Canvas() { Canvas::OnDisable(); }

void Canvas::OnEnable() { LiveList().push_back(this); }

void Canvas::OnDisable() {
  auto& list = LiveList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Canvas*>& Canvas::Live() { return LiveList(); }

}  // namespace engine
