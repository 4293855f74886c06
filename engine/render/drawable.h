#pragma once
// The base of every component drawn in the world. Order of drawing: sortingOrder ascending, then z descending
// (greater z is farther away, so parallax layers at greater z are drawn first), then creation order. A drawable
// is drawn while it is enabled and its object is active.
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/render/rect.h"

namespace engine {

class RenderContext;
struct CameraView;

class Drawable : public Behaviour {
 public:
  int sortingOrder = 0;

  bool visible() const { return enabled(); }
  void SetVisible(bool on) { SetEnabled(on); }

  virtual void Draw(RenderContext& ctx, const CameraView& view) const = 0;
  // The rows of the screen this frame's Draw covers with opaque pixels across the whole width of the view, if
  // any: whatever is drawn before it there cannot show, so it is left out (the sky under the hills).
  virtual std::optional<RowSpan> OpaqueRows(const RenderContext& /*ctx*/, const CameraView& /*view*/) const {
    return std::nullopt;
  }
  uint64_t creationOrder() const { return creationOrder_; }

 private:
  uint64_t creationOrder_ = NextOrder();
  static uint64_t NextOrder();
};

}  // namespace engine
