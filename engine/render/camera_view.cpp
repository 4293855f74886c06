#include "engine/render/camera_view.h"

#include <cmath>

#include "engine/render/render_context.h"

namespace engine {

namespace {
constexpr float kHalfW = RenderContext::kWidth / 2.0f;
constexpr float kHalfH = RenderContext::kHeight / 2.0f;
// Ties always round up, so a row of things keeps its spacing where it crosses zero.
float RoundPixel(float v) { return std::floor(v + 0.5f); }
}  // namespace

float CameraView::PixelsPerUnit() const { return RenderContext::kHeight / (2 * orthographicSize); }
float CameraView::HalfWidth() const { return kHalfW / PixelsPerUnit(); }

Vec2 CameraView::WorldToScreen(Vec2 world) const {
  float k = PixelsPerUnit();
  return {kHalfW + (world.x - center.x) * k, kHalfH - (world.y - center.y) * k};
}

Vec2 CameraView::ScreenToWorld(Vec2 screen) const {
  float k = PixelsPerUnit();
  return {center.x + (screen.x - kHalfW) / k, center.y - (screen.y - kHalfH) / k};
}

Vec2 CameraView::WorldMin() const { return {center.x - HalfWidth(), center.y - orthographicSize}; }
Vec2 CameraView::WorldMax() const { return {center.x + HalfWidth(), center.y + orthographicSize}; }

Vec2 CameraView::WorldToPixel(Vec2 world) const {
  // Rounded relative to the camera: what the camera follows stays put on screen, and everything on the world's
  // pixel grid (tiles, most props) moves by the same whole pixels.
  float k = PixelsPerUnit();
  return {kHalfW + RoundPixel((world.x - center.x) * k), kHalfH - RoundPixel((world.y - center.y) * k)};
}

}  // namespace engine
