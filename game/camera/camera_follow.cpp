#include "game/camera/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace game {

void CameraFollow::Describe(engine::TypeBuilder<CameraFollow>& t) {
  t.Field("yMargin", &CameraFollow::yMargin)
      .Field("minXAndY", &CameraFollow::minXAndY)
      .Field("maxXAndY", &CameraFollow::maxXAndY)
      .Field("posDamping", &CameraFollow::posDamping)
      .Field("camSwitchDamping", &CameraFollow::camSwitchDamping)
      .Field("offset", &CameraFollow::offset)
      .Field("paraBg", &CameraFollow::paraBg)
      .Field("paraSmooth", &CameraFollow::paraSmooth)
      .Method("SwitchBack", &CameraFollow::SwitchBack);
}

void CameraFollow::ResetStatics() {
  switchedFocus = false;
  shakeTimer = 0;
  shakeAmount = 0;
}

void CameraFollow::Awake() {
  switchedFocus = false;
  player = engine::FindObject("Wendlefox");
}

void CameraFollow::Start() {
  followingPlayer = true;
  previousCamPos = transform().position();
  parallaxScale.clear();
  for (const engine::ObjectRef& layer : paraBg)
    parallaxScale.push_back(layer ? layer->transform().position().z : 0.0f);
}

void CameraFollow::SwitchFocus(engine::GameObject* newTrans) {
  switchedFocus = true;
  followingPlayer = false;
  switching = true;
  tmpPlayer = player;
  player = newTrans;
  engine::Log("cam switched");
}

void CameraFollow::SwitchBack() {
  player = tmpPlayer;
  engine::Log("cam switched back");
}

void CameraFollow::ShakeCamera(float shakePwr, float shakeDur) {
  shakeAmount = shakePwr;
  shakeTimer = shakeDur;
}

bool CameraFollow::CheckYMargin() const {
  const engine::GameObject* followed = player.Get();
  if (!followed) return false;
  return std::fabs(transform().position().y - followed->transform().position().y) > yMargin;
}

void CameraFollow::TrackPlayer() {
  engine::Vec3 p = transform().position();
  float x = p.x;
  float y = p.y;
  if (CheckYMargin()) x = engine::Clamp(x, minXAndY.x, maxXAndY.x);
  y = engine::Clamp(y, minXAndY.y, maxXAndY.y);
  transform().SetPosition(engine::Vec3{x, y, p.z});
}

void CameraFollow::FixedUpdate() {
  TrackPlayer();
  // A followed point that is gone (no hero in this scene, a destroyed point of interest) leaves the camera where
  // the bounds put it instead of chasing a stale position.
  const engine::GameObject* followed = player.Get();
  if (!followed) return;
  const engine::Vec3 target = followed->transform().position() + offset;
  const engine::Vec3 here = transform().position();
  if (engine::SamePosition(here, target) && followingPlayer) switching = false;
  const float rate = switching ? camSwitchDamping : posDamping;
  transform().SetPosition(engine::MoveTowards(here, target, rate * engine::Time().fixedDeltaTime));
}

void CameraFollow::Parallax(float ft) {
  const engine::Vec3 cam = transform().position();
  const float blend = std::min(1.0f, std::max(0.0f, paraSmooth * ft));
  for (size_t i = 0; i < paraBg.size() && i < parallaxScale.size(); ++i) {
    engine::GameObject* layer = paraBg[i].Get();
    if (!layer) continue;
    engine::Transform& lt = layer->transform();
    const engine::Vec3 pos = lt.position();
    const float shift = (previousCamPos.x - cam.x) * parallaxScale[i];
    const float goalX = pos.x + shift;
    // Only x changes: the layer keeps its height and its depth (its parallax factor).
    lt.SetPosition(engine::Vec3{pos.x + (goalX - pos.x) * blend, pos.y, pos.z});
  }
}

void CameraFollow::Shake(float ft) {
  if (shakeTimer < 0) return;
  // With game time stopped (pause) the shake waits: its timer could not run down, and the follow that pulls the
  // camera back does not run either, so the camera would wander off for as long as the pause lasts.
  if (ft <= 0) return;
  const engine::Vec2 s = engine::Random().InsideUnitCircle();
  transform().Translate(engine::Vec3{s.x * shakeAmount, s.y * shakeAmount, 0});
  shakeTimer -= ft;
}

void CameraFollow::Update() {
  const float ft = engine::Time().deltaTime;
  Parallax(ft);
  previousCamPos = transform().position();
  Shake(ft);
}

}  // namespace game
