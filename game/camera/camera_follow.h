#pragma once
// The stage camera ("Main Camera"): frames the hero inside the stage's bounds, can be handed to a point of
// interest and back (levers), shakes on request, and slides the background layers for parallax. While the camera
// looks elsewhere (`switchedFocus`) the hero's controls are frozen.
//
// What a player sees: the view looks ahead the way he runs and, at a ledge or in a fall, down to the ground he
// will land on (CameraFraming says where it aims). Horizontally it holds still while he moves inside a small
// dead zone and moves with him beyond it; vertically it holds through a jump and eases to each new ground, and
// follows him step for step when he rises high above it or drops below it. It stays inside the stage's bounds
// (the top one raised by the HUD band) and never drifts past them, so it never has to jump back; whatever the
// settings, the hero never leaves a safe frame of the view; it comes back from a point of interest faster the
// further away it is, so it always catches a running hero; and when the hero is put somewhere else (a respawn,
// the stage's start) it is on him at once. Everything is worked out in physics steps of game time, so the view
// is the same at any frame rate; the parallax layers ease toward their places at a pace that does not depend on
// it either.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "game/camera/camera_framing.h"
#include "game/camera/landing_probe.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class CameraFollow : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<CameraFollow>& t);

  // Set in the stage scene.
  float yMargin = 1;              // beyond this vertical distance to the followed point, x is held in bounds
  engine::Vec2 minXAndY{};        // lower bounds of the camera position
  engine::Vec2 maxXAndY{};        // upper bounds of the camera position (y: the view's top at the map's top)
  float posDamping = 0;           // the fastest the view eases toward the hero, units per second; 0: it holds
  float camSwitchDamping = 0;     // rate while travelling to or from a point of interest, units per second
  engine::Vec3 offset{};          // camera position relative to the followed point (z: the camera's depth)
  // Background layers moved by the parallax. Each frame a layer slides by the camera's x move times minus its z:
  // as a child of the camera, z 0 stays on screen and z 1 passes like the stage; at the stage's root, z -1 keeps
  // up with the camera and z 0 stays put.
  std::vector<engine::ObjectRef> paraBg;
  float paraSmooth = 0;           // parallax smoothing rate, per second
  // The safe frame: the hero's feet stay this far inside the view's sides (x) and bottom (y), his head `safeTop`
  // below the HUD band. The view's size comes from the Camera on the same object.
  engine::Vec2 safeMargin{3, 1.5f};
  float safeTop = 0.4f;
  // The framing (see CameraFraming): how far ahead the view leads, how far back he must run to turn it and how
  // long its turn takes; the dead zone he moves in without moving the view; how high a jump leaves the view
  // still; how long the view takes to ease after him across and up or down (a new ground, a look-down).
  float lookAhead = 5;
  float turnDistance = 3;
  float aheadTime = 0.6f;
  float deadZone = 0.6f;
  float airRise = 3.6f;
  engine::Vec2 followTime{0.1f, 0.25f};

  // Set by code.
  engine::ObjectRef player;       // the followed point: the hero, or a point of interest while switched
  engine::ObjectRef tmpPlayer;    // the followed point saved while the focus is switched
  bool switching = false;         // travelling to or from a point of interest: use camSwitchDamping
  bool followingPlayer = false;   // following the hero again (set back by the lever sequence)
  std::vector<float> parallaxScale;  // one factor per layer: the layer's z at the start

  // Shared by the whole game.
  static inline bool switchedFocus = false;  // the camera looks at a point of interest; hero controls frozen
  static inline float shakeTimer = 0;        // remaining shake, seconds of game time
  static inline float shakeAmount = 0;       // shake radius, units
  // Back to the values the game starts with (tests).
  static void ResetStatics();

  // Hands the camera to `newTrans` until SwitchBack.
  void SwitchFocus(engine::GameObject* newTrans);
  // Follows the saved point (the hero) again; the slow travel ends by itself on arrival.
  void SwitchBack();
  // Shakes whichever camera is running; a new shake replaces the running one.
  static void ShakeCamera(float shakePwr, float shakeDur);

  // The highest the camera's centre may go: the top bound raised by the HUD band, so that there the band covers
  // only what lies above the map.
  float TopBound() const;
  // What the player sees of the stage with the camera where it stands after the last physics step, in world
  // units: the whole view, and the playfield, the part of it below the HUD band.
  struct ViewBox {
    engine::Vec2 min, max;
    bool Contains(engine::Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  };
  ViewBox View() const;
  ViewBox Playfield() const;
  const CameraFraming& framing() const { return framing_; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  bool CheckYMargin() const;
  void TrackPlayer();
  // Where the camera heads this step: a point of interest plus the offset, or the hero as framed, in bounds.
  engine::Vec3 Target(const engine::GameObject& followed) const;
  engine::Vec3 FramedAim(const engine::GameObject& hero) const;
  void Frame(const engine::GameObject& hero, float dt);
  void FollowHero(const engine::GameObject& hero, float dt);
  void PutOnHero(const engine::GameObject& hero);
  void KeepInSafeFrame(const engine::GameObject& hero);
  engine::Vec3 InBounds(engine::Vec3 p) const;
  bool FollowsHero() const;
  float HalfHeight() const;
  float MaxLookDown() const;
  CameraFraming::Settings FramingSettings() const;
  void Parallax(float ft);
  void Shake(float ft);

  engine::Vec3 previousCamPos{};
  engine::ObjectRef hero;                // "Wendlefox", found at creation
  engine::Vec3 lastFollowed{};           // the followed point at the last step, to tell a jump from a respawn
  engine::ObjectRef lastFollowedObject;  // whose position lastFollowed is
  std::vector<float> parallaxGoal;       // each layer's local x it eases toward
  bool snapLayers = false;               // the camera jumped: the layers go straight to their places
  CameraFraming framing_;
  LandingProbe landing_;
  bool framed_ = false;                  // the framing has taken up the hero
  engine::Vec2 lastHero_{};              // his feet at the last step
  float heroSpeedX_ = 0;                 // his run speed over the last step, units per second
  float heroMoveY_ = 0;                  // how far he rose (fell: negative) over the last step
  float lastAimY_ = 0;
  engine::Vec2 followSpeed_{};           // the eases' state
};

}  // namespace game
