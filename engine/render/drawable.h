#pragma once
// The base of every component drawn in the world. Order of drawing: sortingOrder ascending, then z descending
// (greater z is farther away, so parallax layers at greater z are drawn first), then creation order. A drawable
// is drawn while it is enabled and its object is active.
#include <cstdint>

#include "engine/core/component.h"

namespace engine {

class RenderContext;
struct CameraView;

class Drawable : public Behaviour {
 public:
  int sortingOrder = 0;

  bool visible() const { return enabled(); }
  void SetVisible(bool on) { SetEnabled(on); }

  virtual void Draw(RenderContext& ctx, const CameraView& view) const = 0;
  uint64_t creationOrder() const { return creationOrder_; }

 private:
  uint64_t creationOrder_ = NextOrder();
  static uint64_t NextOrder();
};

}  // namespace engine
