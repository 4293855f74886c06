#include "game/player/wf_controlls.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/core/layers.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/store.h"
#include "game/camera/camera_follow.h"
#include "game/hud/hud_script.h"
#include "game/state/anim_params.h"
#include "game/state/game_master.h"
#include "game/state/input_names.h"
#include "game/state/layer_names.h"
#include "game/state/object_names.h"
#include "game/state/store_keys.h"

namespace game {

namespace {
constexpr float kRunStep = 0.21f;      // distance per physics step at full ramp and full input
constexpr float kRampStep = 0.035f;    // ramp gained per physics step while input is held
constexpr float kRampTop = 0.99f;      // the ramp grows while at most this...
constexpr engine::Vec2 kSwimStroke{0, 4};
constexpr float kNever = -1e9f;         // a moment long past: no ground left behind, no press kept
constexpr float kDropTime = 0.2f;       // after a drop, the ledge he falls through is not ground for this long
constexpr float kRisingThrough = 0.5f;  // rising faster than this (units/s), a jump-through ledge is not ground
}  // namespace

void WF_Controlls::Describe(engine::TypeBuilder<WF_Controlls>& t) {
  t.Field("maxSpeed", &WF_Controlls::maxSpeed)
      .Field("jumpForce", &WF_Controlls::jumpForce)
      .Field("jumpShort", &WF_Controlls::jumpShort)
      .Field("whatIsGround", &WF_Controlls::whatIsGround)
      .Field("groundCheck", &WF_Controlls::groundCheck)
      .Field("rayOrig1", &WF_Controlls::rayOrig1)
      .Field("feet", &WF_Controlls::feet)
      .Field("corpse", &WF_Controlls::corpse)
      .Field("punchy", &WF_Controlls::punchy)
      .Field("ssStones", &WF_Controlls::ssStones)
      .Field("defaultCol", &WF_Controlls::defaultCol)
      .Field("hitCol", &WF_Controlls::hitCol)
      .Field("jumpS", &WF_Controlls::jumpS)
      .Field("landS", &WF_Controlls::landS)
      .Field("bounceS", &WF_Controlls::bounceS)
      .Field("dieS", &WF_Controlls::dieS)
      .Field("waterS", &WF_Controlls::waterS)
      .Field("exitS", &WF_Controlls::exitS)
      .Field("punchS", &WF_Controlls::punchS)
      .Field("sshotS", &WF_Controlls::sshotS)
      .Field("airJumpS", &WF_Controlls::airJumpS)
      .Field("swimS", &WF_Controlls::swimS)
      .Field("coinS", &WF_Controlls::coinS)
      .Method("MoveHori", &WF_Controlls::MoveHori)
      .Method("JumpButton", &WF_Controlls::JumpButton)
      .Method("SetSpawnPoint", &WF_Controlls::SetSpawnPoint)
      .Method("SlingShot", &WF_Controlls::SlingShot)
      .Method("PunchButton", &WF_Controlls::PunchButton);
}

void WF_Controlls::ResetStatics() {
  canGetHit = true;
  giveExtraLife = false;
  ammoCount = 10;
}

void WF_Controlls::Awake() {
  rb2d = gameObject().GetComponent<engine::RigidBody>();
  SetSpawnPoint();
  canPunch = true;
  canShoot = true;
  canLand = true;
  engine::GameObject* hud = engine::FindObject(objects::kHudAndMenus);
  hudScript = hud ? hud->GetComponent<HUDScript>() : nullptr;
  polyCol = gameObject().GetComponent<engine::PolygonCollider>();
  MeasureFeet();
  anim = gameObject().GetComponent<engine::Animator>();
  spriteR = gameObject().GetComponent<engine::SpriteRenderer>();
  spawnPoint = transform().position();
  ammoCount = engine::GameStore().GetInt(keys::kTotalAmmo);
  forgivingJumps = engine::GameStore().GetInt(keys::kJumpAssist) == 0;
  canGetHit = true;
  health = GameMaster::currentHp;
  SetAnimBool(anims::hero::kCpunch, true);
}

void WF_Controlls::Start() {
  // The first physics steps of a stage run before the first frame update; without this they would run with the
  // placeholder distance instead of the one the wall line gives.
  SenseWallAndGround();
}

void WF_Controlls::SetSpawnPoint() { spawnPoint = transform().position(); }

void WF_Controlls::MoveHori(float moveHori) {
  if (CameraFollow::switchedFocus) return;
  hInput = moveHori;
}

void WF_Controlls::JumpButton(bool isDown) {
  if (isDown) {
    if (jumpisPressed || CameraFollow::switchedFocus) return;
    if (engine::GameInput().GetButton(inputs::kDrop) && DropThrough()) {
      jumpisPressed = true;  // the press is spent on the drop; its release ends it as any jump's
      return;
    }
    jump = true;
    jumpisPressed = true;
    jumpPressedAt = engine::Time().time;
    if (swimming && rb2d) {
      rb2d->SetVelocity(kSwimStroke);
      PlaySound(swimS);
    }
  } else {
    jump = false;
    jumpisPressed = false;
    canLand = true;
  }
}

bool WF_Controlls::DropThrough() {
  if (!rb2d || swimming || dead || CameraFollow::switchedFocus) return false;
  if (!rb2d->DropThroughOneWay()) return false;
  droppedAt = engine::Time().time;
  groundLeftAt = kNever;  // no jump from the ground while he falls through the ledge
  jump = false;
  bufferedJump = false;
  canLand = true;  // the landing below is heard
  return true;
}

bool WF_Controlls::CoyoteOpen() const {
  return forgivingJumps && !grounded && engine::Time().time - groundLeftAt <= kCoyoteTime;
}

void WF_Controlls::Flip() {
  facingRight = !facingRight;
  engine::Vec3 s = transform().localScale();
  s.x = -s.x;
  transform().SetLocalScale(s);
}

void WF_Controlls::SenseWallAndGround() {
  engine::PhysicsWorld& physics = engine::Physics();
  const engine::Layers& layers = engine::GameLayers();
  const engine::Vec2 here = transform().position().xy();

  rayHitGround = false;
  if (const engine::GameObject* ahead = rayOrig1.Get()) {
    const int groundLayer = layers.NameToLayer(layers::kGround);
    if (groundLayer >= 0)
      rayHitGround = static_cast<bool>(
          physics.Linecast(here, ahead->transform().position().xy(), engine::LayerMask::Of(groundLayer)));
  }

  grounded = false;
  if (const engine::GameObject* check = groundCheck.Get()) {
    const engine::Vec2 centre = check->transform().position().xy();
    const engine::Collider* under = physics.OverlapCircle(centre, groundRadius, whatIsGround);
    // A jump-through ledge is not ground while he rises through it, nor just after a drop, still at his feet.
    const bool passing = under && under->oneWay() &&
                         ((rb2d && rb2d->velocity().y > kRisingThrough) || engine::Time().time - droppedAt < kDropTime);
    grounded = under && !passing;
    const int boxLayer = layers.NameToLayer(layers::kBox);
    if (!grounded && boxLayer >= 0)
      grounded = physics.OverlapCircle(centre, groundRadius, engine::LayerMask::Of(boxLayer)) != nullptr;
    // On a slope the body rests on its uphill corner, so the feet's middle stands above the ground.
    if (!grounded) grounded = SlopeUnderFeet(groundRadius + (here.y - centre.y));
  }

  moveForce = rayHitGround ? 0.0f : kRunStep;
}

void WF_Controlls::Update() {
  engine::Input& input = engine::GameInput();

  SetAnimFloat(anims::hero::kSpeed, std::fabs(moveMulti));
  SenseWallAndGround();  // steps 2, 3 and 6 (the run distance depends only on the wall line)
  DrawFeetOnTheGround();

  if (ammoCount > GameMaster::maxAmmo) ammoCount = GameMaster::maxAmmo;

  if (grounded) {
    if (SoundsOn() && canLand) {
      canLand = false;
      PlaySound(landS);
    }
    doubleJump = false;
    SetAnimInt(anims::hero::kFlip, 0);
    groundLeftAt = engine::Time().time;
    // A press that came a moment too early in the air is taken now that the feet are down.
    if (bufferedJump && engine::Time().time - jumpPressedAt <= kJumpBufferTime) jump = true;
    bufferedJump = false;
  }

  // After the landing step, as the W key always came: every jump control (W, Space, Up, the pad's A and the
  // on-screen button) is one button. A press jumps, a press in the air is the air jump, in water a stroke.
  if (input.GetButtonDown(inputs::kJump)) JumpButton(true);
  if (input.GetButtonUp(inputs::kJump)) JumpButton(false);

  if (input.GetKeyDown(inputs::kKeyF)) SlingShot();
  if (input.GetKeyDown(inputs::kKeyV)) PunchButton();
}

void WF_Controlls::FixedUpdate() {
  const float h = hInput;

  // 1. The run ramp: it climbs while input is held (frozen while dead) and drops to 0 the moment it is released.
  if (h != 0 && !CameraFollow::switchedFocus) {
    if (!dead) {
      if (moveMulti <= kRampTop)
        moveMulti += kRampStep;
      else if (moveMulti >= 1)
        moveMulti = 1;
    }
  } else {
    moveMulti = 0;
  }

  // 2. The run moves the position itself; pushes (punches, vents) ride on the body's velocity, and once they carry
  // the hero at maxSpeed in the input direction the position motion pauses.
  float runStep = 0;
  if (rb2d) {
    const engine::Vec2 v = rb2d->velocity();
    if (h * v.x < maxSpeed) {
      const engine::Vec3 p = transform().position();
      runStep = h * moveForce * moveMulti;
      transform().SetPosition(engine::Vec3{p.x + runStep, p.y, p.z});
    }
  }

  // 3. Turn toward the input.
  if ((h > 0 && !facingRight) || (h < 0 && facingRight)) Flip();

  // 4. Jump: from the ground, or the one air jump; never while swimming (the stroke is the button's own). Just
  // after running off a ledge the ground still counts, so the air jump is kept for later.
  if (jump) {
    SetAnimBool(anims::hero::kCpunch, true);
    const bool onGround = grounded || CoyoteOpen();
    if ((onGround || !doubleJump) && !swimming && rb2d) {
      SetAnimBool(anims::hero::kGround, false);
      rb2d->SetVelocity(engine::Vec2{rb2d->velocity().x, jumpForce});
      PlaySound(!onGround && airJumpS ? airJumpS : jumpS);
      groundLeftAt = kNever;
      canLand = true;  // whichever control jumped, the landing is heard
    } else if (forgivingJumps && !swimming) {
      bufferedJump = true;  // air jump spent: kept for a landing that follows soon
    }
    if (!doubleJump && !onGround) {
      SetAnimInt(anims::hero::kFlip, 1);
      doubleJump = true;
    }
    jump = false;
  }

  // 5. Short-jump cut.
  if (jumpCancel) {
    if (rb2d && rb2d->velocity().y > jumpShort) rb2d->SetVelocity(engine::Vec2{rb2d->velocity().x, jumpShort});
    jumpCancel = false;
  }

  // 6.
  SetAnimBool(anims::hero::kGround, grounded);

  // 7. Bounce pad launch, armed by the contact.
  if (bounceup) {
    PlaySound(bounceS);
    bounceup = false;
    groundLeftAt = kNever;
    canLand = true;
    SetAnimBool(anims::hero::kGround, false);
    if (rb2d) rb2d->SetVelocity(engine::Vec2{0, bouncepower});
  }

  // 8. Vent push, armed by the contact: one step's worth of force.
  if (vented) {
    vented = false;
    if (rb2d) rb2d->AddForce(ventVec, engine::ForceMode::Force);
  }

  // The feet follow a slope, now that the step's run, jump and pushes are known.
  FollowGround(runStep);

  // 9, 10. The next frame update writes the real speed again before the animation is evaluated.
  SetAnimBool(anims::hero::kSwimming, swimming);
  SetAnimFloat(anims::hero::kSpeed, 0);
}

bool WF_Controlls::SoundsOn() const { return GameMaster::isSoundOn == 0; }

void WF_Controlls::PlaySound(const engine::Ref<engine::AudioSource>& source) const {
  if (!SoundsOn()) return;
  if (engine::AudioSource* s = source.Get()) s->Play();
}

void WF_Controlls::SetAnimFloat(const std::string& name, float value) const {
  if (anim) anim->SetFloat(name, value);
}
void WF_Controlls::SetAnimBool(const std::string& name, bool value) const {
  if (anim) anim->SetBool(name, value);
}
void WF_Controlls::SetAnimInt(const std::string& name, int value) const {
  if (anim) anim->SetInt(name, value);
}

}  // namespace game
