#pragma once
// The root of a screen-space UI: everything below it is laid out in the canvas (see ui_layout.h) and drawn over
// the world in hierarchy order, parents before children. Several canvases are drawn by `sortingOrder`, then in the
// order they were switched on. Show and hide UI by switching objects on and off.
// Content: {"type": "Canvas", "sortingOrder": 0}
#include <vector>

#include "engine/core/component.h"

namespace engine {

template <typename T>
class TypeBuilder;

class Canvas : public Component {
 public:
  static void Describe(TypeBuilder<Canvas>& t);

  int sortingOrder = 0;

  ~Canvas() override;
  void OnEnable() override;
  void OnDisable() override;

  // Every live canvas, in the order they were switched on (all runtimes; filter by registry).
  static const std::vector<Canvas*>& Live();
};

}  // namespace engine
