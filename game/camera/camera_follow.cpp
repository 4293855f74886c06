#include "game/camera/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/core/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "game/camera/hud_band.h"
#include "game/player/wf_controlls.h"
#include "game/state/layer_names.h"
#include "game/state/object_names.h"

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
      .Field("lookAhead", &CameraFollow::lookAhead)
      .Field("turnDistance", &CameraFollow::turnDistance)
      .Field("aheadTime", &CameraFollow::aheadTime)
      .Field("deadZone", &CameraFollow::deadZone)
      .Field("airRise", &CameraFollow::airRise)
      .Field("followTime", &CameraFollow::followTime)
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
constexpr float kStandRadius = 0.1f;       // the circle at his feet that tells the camera he stands
constexpr float kEdgeNear = 1.5f;          // a ledge this close ahead is one he stands at...
constexpr float kEdgeAnticipation = 0.7f;  // ...and one he will reach within this many seconds at his speed
constexpr float kLandingMargin = 1.0f;     // the landing shows this far above the view's bottom edge
constexpr float kFastestRun = 15;          // run speeds above this (a dash, a respawn) look no further ahead
}  // namespace

void CameraFollow::Awake() {
  switchedFocus = false;
  player = engine::FindObject(objects::kWendlefox);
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
  // He stands on what his own ground test counts, and on boxes and ice blocks.
  const engine::Layers& layers = engine::GameLayers();
  const auto* c = hero ? hero->GetComponent<WF_Controlls>() : nullptr;
  landing_.ground = c ? c->whatIsGround : engine::LayerMask{};
  for (const std::string* name : {&layers::kGround, &layers::kBox})
    if (const int layer = layers.NameToLayer(*name); layer >= 0) landing_.ground.bits |= 1u << layer;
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

float CameraFollow::HalfHeight() const {
  const engine::Camera* cam = gameObject().GetComponent<engine::Camera>();
  return cam ? cam->orthographicSize : engine::CameraView::kDefaultOrthographicSize;
}

CameraFollow::ViewBox CameraFollow::View() const {
  const float halfH = HalfHeight(), halfW = halfH * kAspect;
  const engine::Vec2 c = transform().position().xy();
  return {{c.x - halfW, c.y - halfH}, {c.x + halfW, c.y + halfH}};
}

CameraFollow::ViewBox CameraFollow::Playfield() const {
  ViewBox box = View();
  box.max.y -= kHudBand;
  return box;
}

// The lowest the view may sit under his rest: his head then reaches the top of the safe frame.
float CameraFollow::MaxLookDown() const {
  return std::max(0.0f, offset.y + HalfHeight() - kHudBand - safeTop - kHeroHeight);
}

CameraFraming::Settings CameraFollow::FramingSettings() const {
  return {lookAhead, turnDistance, aheadTime, airRise, HalfHeight() - offset.y, kLandingMargin, MaxLookDown()};
}

engine::Vec3 CameraFollow::FramedAim(const engine::GameObject& h) const {
  const engine::Vec3 feet = h.transform().position();
  return InBounds({feet.x + framing_.lead(), framing_.aimHeight() + offset.y, feet.z + offset.z});
}

engine::Vec3 CameraFollow::Target(const engine::GameObject& followed) const {
  if (FollowsHero()) return FramedAim(followed);
  return InBounds(followed.transform().position() + offset);
}

// What the camera reads of the hero this step, and the framing that follows from it.
void CameraFollow::Frame(const engine::GameObject& h, float dt) {
  const engine::Vec2 feet = h.transform().position().xy();
  const auto* c = h.GetComponent<WF_Controlls>();
  heroSpeedX_ = dt > 0 ? std::min(kFastestRun, std::fabs(feet.x - lastHero_.x) / dt) : 0;
  heroMoveY_ = feet.y - lastHero_.y;
  lastHero_ = feet;
  if (!framed_) {
    framing_.Reset(feet, c && !c->facingRight ? -1.0f : 1.0f, FramingSettings());
    return;
  }
  CameraFraming::Sample sample;
  sample.feet = feet;
  sample.swimming = c && c->swimming;
  engine::PhysicsWorld* physics = engine::PhysicsIfAny();
  sample.standing = physics && physics->OverlapCircle(feet, kStandRadius, landing_.ground);
  if (physics && !sample.swimming) {
    const float reach = kEdgeNear + heroSpeedX_ * kEdgeAnticipation;
    const float depth = sample.standing ? landing_.DropAhead(feet, framing_.lookDir(), reach)
                                        : landing_.GroundBelow(feet);
    if (depth > 0 || (!sample.standing && depth == 0)) sample.landing = feet.y - depth;
  }
  framing_.Step(sample, FramingSettings(), dt);
}

void CameraFollow::PutOnHero(const engine::GameObject& h) {
  const auto* c = h.GetComponent<WF_Controlls>();
  framing_.Reset(h.transform().position().xy(), c && !c->facingRight ? -1.0f : 1.0f, FramingSettings());
  framed_ = true;
  followSpeed_ = {};
  transform().SetPosition(FramedAim(h));
  lastAimY_ = transform().position().y;
  snapLayers = true;
}

// The view heads for the nearest place that has the aim inside the dead zone, so moves inside it move nothing,
// and eases there. In the air the view first keeps up with what his own move did to the aim (the rest following
// him past its window, a fall with nothing under him), so it never lags a jump or a fall; the rest (a new ground,
// a look-down) it eases over followTime, at most posDamping faster than he moves.
void CameraFollow::FollowHero(const engine::GameObject& h, float dt) {
  const engine::Vec3 aim = FramedAim(h);
  engine::Vec3 p = transform().position();
  const float goalX = engine::Clamp(p.x, aim.x - deadZone, aim.x + deadZone);
  p.x = engine::SmoothDamp(p.x, goalX, followSpeed_.x, followTime.x, dt);
  const float carried = framing_.standing() ? 0 : engine::Clamp(aim.y - lastAimY_, -std::fabs(heroMoveY_),
                                                                std::fabs(heroMoveY_));
  lastAimY_ = aim.y;
  p.y += carried;
  const float carriedSpeed = dt > 0 ? std::fabs(carried) / dt : 0;
  p.y = engine::SmoothDamp(p.y, aim.y, followSpeed_.y, followTime.y, dt, posDamping + carriedSpeed);
  p.z = aim.z;
  transform().SetPosition(InBounds(p));
  KeepInSafeFrame(h);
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
  const float lowest = feet.y + halfH - safeMargin.y;                        // the feet safeMargin.y above the bottom
  const float highest = feet.y + kHeroHeight - halfH + kHudBand + safeTop;  // the head safeTop below the band
  if (highest <= lowest) p.y = engine::Clamp(p.y, highest, lowest);
  transform().SetPosition(InBounds(p));
}

void CameraFollow::FixedUpdate() {
  TrackPlayer();
  const float dt = engine::Time().fixedDeltaTime;
  // The hero's framing is kept up every step, also while the camera looks elsewhere, so it is right on return.
  if (const engine::GameObject* h = hero.Get()) Frame(*h, dt);
  // A followed point that is gone (no hero in this scene, a destroyed point of interest) leaves the camera where
  // the bounds put it instead of chasing a stale position.
  const engine::GameObject* followed = player.Get();
  if (!followed) return;
  const engine::Vec3 here = transform().position();
  const engine::Vec3 target = Target(*followed);
  const engine::Vec3 at = followed->transform().position();
  if (engine::SamePosition(here, target) && followingPlayer) switching = false;

  // Put somewhere else (a respawn, a new life) or just started: the camera is there at once.
  const bool sameFollowed = lastFollowedObject.Get() == followed;
  const bool teleported = sameFollowed && FollowsHero() && (at - lastFollowed).Magnitude() > kTeleport;
  lastFollowed = at;
  lastFollowedObject = followed;
  if (FollowsHero() && posDamping > 0 && (teleported || !framed_)) {
    PutOnHero(*followed);
    switching = switching && !followingPlayer;
    return;
  }

  if (switching) {
    float rate = camSwitchDamping;
    // On the way back to the hero the camera closes a share of the distance every second, so it is never slower
    // than he runs.
    if (FollowsHero()) rate = std::max({rate, posDamping, (target - here).Magnitude() * kCatchUp});
    const engine::Vec3 moved = engine::MoveTowards(here, target, rate * dt);
    transform().SetPosition(moved);
    // Back on a hero who keeps running, the camera would never find itself on the target at the start of a step.
    if (followingPlayer && FollowsHero() && engine::SamePosition(moved, target)) switching = false;
    return;
  }
  if (FollowsHero() && posDamping > 0) {
    FollowHero(*followed, dt);
  } else {
    transform().SetPosition(engine::MoveTowards(here, target, posDamping * dt));
  }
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
  const engine::Vec2 s = engine::EffectsRandom().InsideUnitCircle();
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
