#include "game/camera/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "game/camera/hud_band.h"
#include "game/player/wf_controlls.h"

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
      .Field("safeMargin", &CameraFollow::safeMargin)
      .Field("safeTop", &CameraFollow::safeTop)
      .Field("airRise", &CameraFollow::airRise)
      .Method("SwitchBack", &CameraFollow::SwitchBack);
}

void CameraFollow::ResetStatics() {
  switchedFocus = false;
  shakeTimer = 0;
  shakeAmount = 0;
}

namespace {
constexpr float kTeleport = 3;     // a followed point that moves further in one step was put there, not moved
constexpr float kCatchUp = 4;      // per second: the share of the way back covered while returning to the hero
constexpr float kHeroHeight = 1.4f;
constexpr float kAspect = 16.0f / 9;
}  // namespace

void CameraFollow::Awake() {
  switchedFocus = false;
  player = engine::FindObject("Wendlefox");
  hero = player;
}

void CameraFollow::Start() {
  followingPlayer = true;
  previousCamPos = transform().position();
  parallaxScale.clear();
  parallaxGoal.clear();
  for (const engine::ObjectRef& layer : paraBg) {
    parallaxScale.push_back(layer ? layer->transform().position().z : 0.0f);
    parallaxGoal.push_back(layer ? layer->transform().localPosition().x : 0.0f);
  }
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
  y = engine::Clamp(y, minXAndY.y, TopBound());
  transform().SetPosition(engine::Vec3{x, y, p.z});
}

bool CameraFollow::FollowsHero() const { return player.Get() && player.Get() == hero.Get(); }

float CameraFollow::TopBound() const { return std::max(minXAndY.y, maxXAndY.y + kHudBand); }

engine::Vec3 CameraFollow::InBounds(engine::Vec3 p) const {
  return {engine::Clamp(p.x, minXAndY.x, maxXAndY.x), engine::Clamp(p.y, minXAndY.y, TopBound()), p.z};
}

engine::Vec3 CameraFollow::Target(const engine::GameObject& followed, engine::Vec3 here) const {
  engine::Vec3 target = followed.transform().position() + offset;
  // A jump does not pull the camera up until the hero rises well above it; landing (or falling) ends the slack.
  if (FollowsHero() && !switching)
    if (const auto* h = followed.GetComponent<WF_Controlls>(); h && !h->grounded && !h->swimming)
      if (target.y > here.y) target.y = std::max(here.y, target.y - airRise);
  return InBounds(target);
}

void CameraFollow::KeepInSafeFrame(const engine::GameObject& followed) {
  const engine::Camera* cam = gameObject().GetComponent<engine::Camera>();
  if (!cam) return;
  const float halfH = cam->orthographicSize;
  const float halfW = halfH * kAspect;
  const engine::Vec3 feet = followed.transform().position();
  engine::Vec3 p = transform().position();
  const float side = std::max(0.0f, halfW - safeMargin.x);
  p.x = engine::Clamp(p.x, feet.x - side, feet.x + side);
  const float lowest = feet.y + halfH - safeMargin.y;              // the feet safeMargin.y above the bottom
  const float highest = feet.y + kHeroHeight - halfH + kHudBand + safeTop;  // the head safeTop below the band
  if (highest <= lowest) p.y = engine::Clamp(p.y, highest, lowest);
  transform().SetPosition(InBounds(p));
}

void CameraFollow::FixedUpdate() {
  TrackPlayer();
  // A followed point that is gone (no hero in this scene, a destroyed point of interest) leaves the camera where
  // the bounds put it instead of chasing a stale position.
  const engine::GameObject* followed = player.Get();
  if (!followed) return;
  const engine::Vec3 here = transform().position();
  const engine::Vec3 target = Target(*followed, here);
  const engine::Vec3 at = followed->transform().position();
  if (engine::SamePosition(here, target) && followingPlayer) switching = false;

  // Put somewhere else (a respawn, a new life): the camera is there at once.
  const bool sameFollowed = lastFollowedObject.Get() == followed;
  const bool teleported = sameFollowed && FollowsHero() && (at - lastFollowed).Magnitude() > kTeleport;
  lastFollowed = at;
  lastFollowedObject = followed;
  if (teleported) {
    transform().SetPosition(InBounds(followed->transform().position() + offset));
    switching = switching && !followingPlayer;
    snapLayers = true;
    return;
  }

  float rate = switching ? camSwitchDamping : posDamping;
  // On the way back to the hero the camera closes a share of the distance every second, so it is never slower
  // than he runs.
  if (switching && FollowsHero()) rate = std::max({rate, posDamping, (target - here).Magnitude() * kCatchUp});
  const engine::Vec3 moved = engine::MoveTowards(here, target, rate * engine::Time().fixedDeltaTime);
  transform().SetPosition(moved);
  // Back on a hero who keeps running, the camera would never find itself on the target at the start of a step.
  if (switching && followingPlayer && FollowsHero() && engine::SamePosition(moved, target)) switching = false;
  if (!switching && FollowsHero()) KeepInSafeFrame(*followed);
}

void CameraFollow::Parallax(float ft) {
  const engine::Vec3 cam = transform().position();
  // Each layer's goal gathers the whole shift; the layer eases toward it by the same share per second at any frame
  // rate, so the depth a layer shows does not depend on how often frames come.
  const float blend = snapLayers ? 1.0f : 1.0f - std::exp(-std::max(0.0f, paraSmooth * ft));
  snapLayers = false;
  for (size_t i = 0; i < paraBg.size() && i < parallaxScale.size() && i < parallaxGoal.size(); ++i) {
    engine::GameObject* layer = paraBg[i].Get();
    if (!layer) continue;
    engine::Transform& lt = layer->transform();
    parallaxGoal[i] += (previousCamPos.x - cam.x) * parallaxScale[i];
    // Only x changes: the layer keeps its height and its depth (its parallax factor).
    engine::Vec3 local = lt.localPosition();
    local.x += (parallaxGoal[i] - local.x) * blend;
    lt.SetLocalPosition(local);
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
