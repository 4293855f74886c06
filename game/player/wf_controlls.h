#pragma once
// The hero ("Wendlefox", tag "Player"): one component that is the whole hero. This file is its data and its
// movement: input, the ground circle and the wall line, the position-based run with its ramp, turning, the jump,
// the one air jump, the short-jump cut, the swim stroke, and the bounce pad and vent pushes that contacts arm.
// Horizontal motion moves the position directly every physics step; vertical motion is the rigid body's.
// Contacts, health and the attacks are member functions of this class written in their own files.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"
#include "game/player/wf_contacts_tally.h"
#include "game/state/ground_rules.h"

namespace engine {
template <typename T>
class TypeBuilder;
struct GroundHit;
class RigidBody;
class PolygonCollider;
class Animator;
class SpriteRenderer;
class AudioSource;
}  // namespace engine

namespace game {

class HUDScript;

class WF_Controlls : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<WF_Controlls>& t);

  // --- Set by the stage designer -------------------------------------------------------------------------------
  float maxSpeed = 10;        // limit on the body's own horizontal velocity in the input direction, units/s
  float jumpForce = 700;      // vertical velocity of a jump and of a stomp bounce, units/s (the template sets it)
  float jumpShort = 0;        // vertical velocity a released jump is cut to, units/s
  engine::LayerMask whatIsGround;   // layers the ground circle counts as ground
  engine::ObjectRef groundCheck;    // centre of the ground circle, a child point at the feet
  engine::ObjectRef rayOrig1;       // end of the wall line, a child point ahead of the hero
  engine::ObjectRef feet;           // child sensor that stomps enemies
  engine::PrefabRef corpse;         // spawned at death
  engine::ObjectRef punchy;         // the punch hit object
  std::vector<engine::ObjectRef> ssStones;  // the pool of slingshot stones
  engine::Color defaultCol = engine::Color::White();  // normal tint
  engine::Color hitCol{1, 0.4f, 0.4f, 1};              // hurt tint
  engine::Ref<engine::AudioSource> jumpS, landS, bounceS, dieS, waterS, exitS, punchS, sshotS;
  std::vector<engine::Ref<engine::AudioSource>> coinS;  // coin sounds, played in turn
  engine::Ref<engine::AudioSource> airJumpS, swimS;     // the somersault and the swim stroke (jumpS when empty)

  // --- Set by code ---------------------------------------------------------------------------------------------
  engine::Vec3 spawnPoint{};  // where the hero comes back
  bool facingRight = true;
  float hInput = 0;           // horizontal input from the on-screen control; the sign is the direction
  float moveMulti = 0;        // run ramp, 0 to 1
  float moveForce = 365;      // distance per physics step at full ramp and input: 0.21 clear ahead, 0 blocked
  bool grounded = false;      // the ground circle touched ground this frame
  bool jump = false;          // a jump request for the next physics step
  bool jumpCancel = false;    // a short-jump cut request for the next physics step
  bool jumpisPressed = false;  // the jump control is held (no auto-repeat)
  bool doubleJump = false;    // the one air jump has been used
  bool swimming = false;      // inside water
  bool dead = false;          // dead or through the exit: the run ramp freezes
  int health = 3;             // hearts left
  bool canPunch = true;
  bool canShoot = true;
  // Forgiving jumps ("JumpAssist" 0 in the store, the default): a press up to kJumpBufferTime before landing is
  // taken on landing, and for kCoyoteTime after running off a ledge a press is still a jump from the ground.
  // Off, every press is taken only at the moment it comes.
  bool forgivingJumps = true;
  static constexpr float kJumpBufferTime = 0.1f;
  static constexpr float kCoyoteTime = 0.08f;

  // Fetched when the hero is created.
  engine::RigidBody* rb2d = nullptr;
  engine::Animator* anim = nullptr;
  engine::SpriteRenderer* spriteR = nullptr;
  engine::PolygonCollider* polyCol = nullptr;
  engine::Ref<HUDScript> hudScript;  // on "HUDandMenus"; absent outside a stage

  // The stage gravity the hero's values are tuned for: jumps and bounces, the swim stroke, the leap out of the
  // water and the hit push-back all assume it, with the body's gravity scale and mass at 1.
  static constexpr engine::Vec2 kStageGravity{0, -30};

  // --- Shared by the whole game --------------------------------------------------------------------------------
  static inline bool canGetHit = true;       // the hero can be hurt now
  static inline bool giveExtraLife = false;  // raised by the HUD when an extra life ends the game-over screen
  static inline int ammoCount = 10;          // slingshot stones carried
  // Back to the values the game starts with (tests).
  static void ResetStatics();

  // --- Operations ----------------------------------------------------------------------------------------------
  // On-screen direction control: the sign of `moveHori` is the direction, 0 stops. Ignored while the camera
  // looks at a point of interest.
  void MoveHori(float moveHori);
  // On-screen jump button: true on press, false on release. A press while swimming is a swim stroke; a press with
  // the drop control held ("Drop": Down, S, the pad's down) on a jump-through ledge drops through it instead.
  void JumpButton(bool isDown);
  // Drops through the jump-through ledge he stands on (the touch screen's swipe down; Down with Jump); false, and
  // nothing happens, when he stands on none.
  bool DropThrough();
  // spawnPoint = where the hero stands now.
  void SetSpawnPoint();
  // The attacks (wf_attacks.cpp), reached from their on-screen buttons and the keys F and V. The punch is a short
  // dash with the hit object live from 0.1 s to 0.2 s after the press, ready again after 0.6 s; the slingshot fires
  // a free stone of the pool, one every 0.6 s at most, while stones are carried.
  void SlingShot();
  void PunchButton();
  // Hearts (wf_health.cpp). A heart pickup heals one heart up to the game master's maxHp; an enemy hit costs one
  // (the last one kills); Respawning brings the hero back above his spawn point with 3 hearts after game over.
  void HealthUp();
  void HealthDown();
  void Respawning();
  // A new life after game over (the HUD's ExtraLife): 3 hearts, placed exactly at the spawn point.
  void ExtraSpawning();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Trigger contacts by the other object's tag, through the body collider or the feet sensor alike
  // (wf_contacts.cpp). Each runs once per crossing of the hero as a whole, however many of his colliders take part.
  void OnTriggerEnter(const engine::Collision& other) override;
  void OnTriggerStay(const engine::Collision& other) override;
  void OnTriggerExit(const engine::Collision& other) override;

 private:
  // Turns the hero round: facing and the sign of the local x scale.
  void Flip();
  // Frame steps 2, 3 and 6: the wall line, the ground circle and the run distance that follows from the wall.
  void SenseWallAndGround();
  bool SoundsOn() const;
  // The ground was left moments ago without a jump: a press now still counts as one from the ground.
  bool CoyoteOpen() const;
  void PlaySound(const engine::Ref<engine::AudioSource>& source) const;
  void SetAnimFloat(const std::string& name, float value) const;
  void SetAnimBool(const std::string& name, bool value) const;
  void SetAnimInt(const std::string& name, int value) const;

  bool rayHitGround = false;   // the wall line hit "Ground" this frame
  float groundRadius = 0.1f;   // radius of the ground circle, units
  bool canLand = true;         // the next landing plays the landing sound (armed by jumps, bounces, releases)
  bool bounceup = false;       // a bounce pad launch is pending...
  float bouncepower = 0;       // ...with this vertical speed
  bool vented = false;         // a vent push is pending...
  engine::Vec2 ventVec{};      // ...with this force
  bool canExit = true;         // the stage exit has not been taken yet
  int cointoPlay = 0;          // index of the next coin sound
  float groundLeftAt = -1e9f;  // game time the feet were last seen on the ground (long past after a jump)
  float jumpPressedAt = -1e9f; // game time of the last jump press
  bool bufferedJump = false;   // a press in the air with nothing left to jump with, waiting for the ground

  // Hearts (wf_health.cpp).
  friend struct HealthTestAccess;    // the health tests reach the private steps
  void HealthGone();                 // a fall: every heart at once
  engine::Routine RecoverFromHit();  // feet back after 0.6 s, open to damage again after 1.4 s
  engine::Routine Respawn();         // the steps of Respawning
  engine::Routine ExtraSpawn();      // the steps of ExtraSpawning
  void RefillForRespawn();           // hearts, tint and input at the start of a respawn
  void ComeBack();                   // the body, the sprite and the flags after a death
  void Die();                        // hidden, collider off, static body, corpse, shake, slow motion
  void Tint(engine::Color color) const;
  void HeartTrigger(int heart, const std::string& trigger) const;
  void FlashTrigger() const;

  // Attacks (wf_attacks.cpp).
  engine::Routine PunchReset();  // the punch's timeline after the press
  engine::Routine ShootTimer();  // the next shot allowed 0.6 s after this one

  // Slopes (wf_slopes.cpp).
  void MeasureFeet();                                // footLeft and footRight from the body's collider
  ground::Bottom Feet() const;                       // the bottom of his body where he is
  engine::LayerMask FootingMask() const;             // what he stands on: whatIsGround and boxes
  engine::GroundHit GroundUnderFeet(float below) const;
  bool SlopeUnderFeet(float below) const;            // the feet stand on a slope, within `below`
  void FollowGround(float runStep);                  // the feet set down on a slope after the step's run
  void DrawFeetOnTheGround();                        // the sprite's feet on a slope, his body on its corner
  float footLeft = -0.28f, footRight = 0.28f;        // the bottom of his body, from his position
  bool onSlope = false;                              // the last step left him standing on a slope
  ground::FlatStretch flatStretch;                   // flat ground found round him, not looked at again
  float droppedAt = -1e9f;                           // game time of the last drop through a ledge

  // Contacts (wf_contacts.cpp).
  engine::Routine StopFlip();   // "Flip" back to 0 0.2 s after a stomp bounce
  engine::Routine WaterSlow();  // stops the dive 0.2 s after entering water
  ContactsTally contacts;       // the hero's colliders inside each trigger
  engine::ObjectRef spawnMarker;  // the "Spawn1" trigger that gave the spawn point
};

}  // namespace game
