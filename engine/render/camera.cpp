/*
 * Picks the main camera by scanning the objects afresh on each call, and turns a camera's drawn
 * position and size into the CameraView that drawing and coordinate mapping use.
 */
#include "engine/render/camera.h"

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

uint64_t Camera::NextOrder() {
  static uint64_t next = 0;
  return next++;
}

Camera* Camera::Main() {
  if (!Runtime::HasCurrent()) return nullptr;
  Camera* best = nullptr;
  bool bestTagged = false;
  Runtime::Current().objects.ForEach([&](GameObject& go) {
    if (!go.activeInHierarchy() || go.isDestroyed()) return;
    auto* cam = go.GetComponent<Camera>();
    if (!cam || !cam->isActiveAndEnabled()) return;
    bool tagged = go.CompareTag("MainCamera");
    // A tagged camera beats an untagged one whatever their ages. Between equals the lower creation
    // order wins, so the order in which ForEach visits the objects does not matter.
    if (!best || (tagged && !bestTagged) || (tagged == bestTagged && cam->creationOrder_ < best->creationOrder_)) {
      best = cam;
      bestTagged = tagged;
    }
  });
  return best;
}

CameraView Camera::MainView() {
  Camera* cam = Main();
  return cam ? cam->View() : CameraView{};
}

CameraView Camera::View() const {
  CameraView view;
  // The view follows the drawn positions, between the last two physics steps (see Transform::RenderPosition).
  view.center = transform().RenderPosition(Runtime::HasCurrent() ? Time().renderBlend : 1).xy();
  // Zero and negative sizes become 0.001 as well, since PixelsPerUnit divides by twice this value.
  view.orthographicSize = orthographicSize > 0.001f ? orthographicSize : 0.001f;
  return view;
}

}  // namespace engine
