#pragma once
// The stage camera ("Main Camera"): follows the hero at a constant rate inside the stage's bounds, can be handed
// to a point of interest and back (levers), shakes on request, and slides the background layers for parallax.
// While the camera looks elsewhere (`switchedFocus`) the hero's controls are frozen.
//
// What a player sees: the camera stays inside the stage's bounds (it never drifts past them, so it never has to
// jump back); it does not chase the hero up a jump, so the ground stays in view, and follows him down at once;
// whatever the rates, the hero never leaves a safe frame of the view; it comes back from a point of interest
// faster the further away it is, so it always catches a running hero; and when the hero is put somewhere else
// (a respawn) it is on him at once. The parallax layers ease toward their places at a pace that does not depend
// on the frame rate.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"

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
  float posDamping = 0;           // follow rate, units per second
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
  float airRise = 3;              // an airborne hero rises this far above the camera's rest before it follows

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

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  bool CheckYMargin() const;
  void TrackPlayer();
  // Where the camera heads this step: the followed point plus the offset, inside the bounds, with the slack a jump
  // is given.
  engine::Vec3 Target(const engine::GameObject& followed, engine::Vec3 here) const;
  void KeepInSafeFrame(const engine::GameObject& hero);
  engine::Vec3 InBounds(engine::Vec3 p) const;
  bool FollowsHero() const;
  void Parallax(float ft);
  void Shake(float ft);

  engine::Vec3 previousCamPos{};
  engine::ObjectRef hero;                // "Wendlefox", found at creation
  engine::Vec3 lastFollowed{};           // the followed point at the last step, to tell a jump from a respawn
  engine::ObjectRef lastFollowedObject;  // whose position lastFollowed is
  std::vector<float> parallaxGoal;       // each layer's local x it eases toward
  bool snapLayers = false;               // the camera jumped: the layers go straight to their places
};

}  // namespace game
