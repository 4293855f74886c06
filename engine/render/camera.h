#pragma once
// A camera component: an orthographic view centred on its object's position. The main camera is the first active
// camera on an object tagged "MainCamera", else the first active camera made.
//   engine::Camera* cam = engine::Camera::Main();
//   Vec2 onScreen = cam->WorldToScreenPoint(hero.transform().position());   // logical pixels, y down
//   Vec2 inWorld = cam->ScreenToWorldPoint(pointer);
// Content: {"type": "Camera", "orthographicSize": 5.625, "backgroundColor": [0.4, 0.7, 0.9, 1]}
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera_view.h"

namespace engine {

template <typename T>
class TypeBuilder;

class Camera : public Behaviour {
 public:
  static void Describe(TypeBuilder<Camera>& t);

  float orthographicSize = CameraView::kDefaultOrthographicSize;
  Color backgroundColor{0.36f, 0.6f, 0.85f, 1};

  static Camera* Main();
  // The main camera's view, or the default view when there is none.
  static CameraView MainView();

  CameraView View() const;
  Vec2 WorldToScreenPoint(Vec2 world) const { return View().WorldToScreen(world); }
  Vec2 WorldToScreenPoint(Vec3 world) const { return View().WorldToScreen(world.xy()); }
  Vec2 ScreenToWorldPoint(Vec2 screen) const { return View().ScreenToWorld(screen); }

  uint64_t creationOrder() const { return creationOrder_; }

 private:
  uint64_t creationOrder_ = NextOrder();
  static uint64_t NextOrder();
};

}  // namespace engine
