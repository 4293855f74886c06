// The hero's movement on a small stage built in code with the real physics: a static ground box, the hero's body
// with its ground point and wall-line point, and walls or blocks where a case needs them.
#include "game/player/wf_controlls.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/content/asset_cache.h"
#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/store/store.h"
#include "game/camera/camera_follow.h"
#include "game/state/game_master.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::CameraFollow;
using game::GameMaster;
using game::WF_Controlls;

constexpr float kStep = 0.02f;  // a real frame of this length runs exactly one physics step, then the update
// It equals 10.5 units a second, since 0.21 divided by the 0.02 s step is 10.5. The first step of
// a run covers 0.21 * 0.035 = 0.00735, which is why the small "has he moved" checks below use
// 0.005.
constexpr float kRun = 0.21f;   // distance per physics step at full ramp
constexpr float kJumpForce = 10;
constexpr float kJumpShort = 4;

// Fixture that builds a hero by hand instead of loading his template, so a test knows the exact
// shape, mask and jump speed it works with. A test places its ground, creates a hero with one of
// the helpers, sets input or state directly and advances time with Steps(). The objects and
// systems live in rt; the raw pointers below only look into it.
class HeroTest : public ::testing::Test {
 protected:
  HeroTest() : rt(POKKO_TEST_CONTENT_DIR) {}

  // The game's statics outlive a fixture, so they are reset here as well as in TearDown(), and a
  // test starts from the same state whatever ran before it. The values set after the resets must
  // be in place before a hero is created, because he takes his hearts from currentHp at that
  // moment.
  void SetUp() override {
    WF_Controlls::ResetStatics();
    CameraFollow::ResetStatics();
    GameMaster::ResetStatics();
    GameMaster::maxAmmo = 20;
    GameMaster::currentHp = 3;
    // Layer() looks names up in rt.layers, so the project is loaded before a test places anything.
    rt.LoadProject();
    physics = &rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
    physics->SetGravity(WF_Controlls::kStageGravity);
    // The recording backend keeps a list of the sounds asked for, which lets a test count them by
    // clip path.
    sounds = &rt.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingAudioBackend>()))
                  .backendAs<engine::RecordingAudioBackend>();
    input = &engine::GameInput();
  }
  void TearDown() override {
    WF_Controlls::ResetStatics();
    CameraFollow::ResetStatics();
    GameMaster::ResetStatics();
  }

  int Layer(const char* name) const { return rt.layers.NameToLayer(name); }

  // A static block of `layer` centred at `centre`.
  engine::GameObject& Block(const char* layer, Vec2 centre, Vec2 size) {
    // No RigidBody is added, and that is what makes the block static. The layer name doubles as
    // the tag. The position is the centre, so the top lies half the height above it: centre -0.5
    // with height 1 gives a top at 0.
    engine::GameObject& go = engine::CreateObject(std::string("Block ") + layer);
    go.SetLayer(Layer(layer));
    go.SetTag(layer);
    go.transform().SetPosition(centre);
    go.AddComponent<engine::BoxCollider>().SetSize(size);
    return go;
  }
  // The floor: its top at y = 0.
  engine::GameObject& Floor(const char* layer = "Ground") { return Block(layer, {0, -0.5f}, {60, 1}); }

  engine::GameObject& Child(engine::GameObject& parent, const char* name, Vec2 local) {
    engine::GameObject& c = engine::CreateObject(name);
    // The parent is set first so that the local position is measured from it. A child ahead of the
    // hero therefore swaps sides when his x scale turns negative.
    rt.objects.SetParent(c, &parent);
    c.transform().SetLocalPosition(Vec3{local});
    return c;
  }

  // The hero with its feet at `feet`, 0.72 wide and 1.38 tall, facing right.
  WF_Controlls& Hero(Vec2 feet) {
    // The body, collider and animator are added before WF_Controlls, which picks them up when it
    // is created. The fields set after that, such as the ground point and the mask, have to be
    // filled in before the first step. Each call also points body and anim at the newest hero, so
    // a test with several heroes reads the last one through them.
    engine::GameObject& go = engine::CreateObject("Wendlefox");
    go.SetTag("Player");
    go.SetLayer(Layer("Player"));
    go.transform().SetPosition(feet);
    body = &go.AddComponent<engine::RigidBody>();
    body->SetFixedAngle(true);
    // The feet are 0.56 wide and the body 0.72: the two lower corners are cut off by 0.08 across
    // and 0.1 up. The origin lies at the middle of the feet, so the object's position is the foot
    // height.
    go.AddComponent<engine::PolygonCollider>().SetPoints(
        {{-0.28f, 0}, {0.28f, 0}, {0.36f, 0.1f}, {0.36f, 1.38f}, {-0.36f, 1.38f}, {-0.36f, 0.1f}});
    anim = &go.AddComponent<engine::Animator>();
    anim->controller = engine::Assets().Get<engine::AnimatorController>("animators/hero.json");
    WF_Controlls& hero = go.AddComponent<WF_Controlls>();
    // The ground point sits just under the feet. The wall-line point is 0.6 ahead, 0.24 beyond the
    // body's side at 0.36, so a wall is noticed before the body touches it.
    hero.groundCheck = &Child(go, "GroundCheck", {0, -0.02f});
    hero.rayOrig1 = &Child(go, "RayOrig1", {0.6f, 0.45f});
    hero.whatIsGround = engine::LayerMask::Of(Layer("Ground"));
    hero.jumpForce = kJumpForce;
    hero.jumpShort = kJumpShort;
    hero.maxSpeed = 10;
    return hero;
  }
  // The hero standing still on the floor after it has settled.
  WF_Controlls& StandingHero(float x = 0) {
    // This helper lays the floor itself, so a test that uses it adds only walls or blocks. The ten
    // steps let the body settle and the grounded state be worked out before the test reads it.
    Floor();
    WF_Controlls& hero = Hero({x, 0});
    Steps(10);
    EXPECT_TRUE(hero.grounded);
    return hero;
  }
  // The hero floating in the air, where nothing touches it.
  WF_Controlls& FloatingHero() {
    WF_Controlls& hero = Hero({0, 20});
    // Without gravity or contacts a velocity set by a test stays as it was, so a change in
    // position can be split exactly into push and run.
    body->SetGravityScale(0);
    Steps(1);
    return hero;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kStep);
  }
  float X(const WF_Controlls& hero) const { return hero.transform().position().x; }
  // The value is negative, so Gravity() * kStep is added to a speed to get the speed one step
  // later.
  float Gravity() const { return physics->gravity().y; }

  // The runtime owns the systems and objects that the pointers below refer to. body and anim
  // belong to the hero made last and are of no use once he is destroyed, until Hero() sets them
  // again.
  engine::Runtime rt;
  engine::PhysicsWorld* physics = nullptr;
  engine::RecordingAudioBackend* sounds = nullptr;
  engine::Input* input = nullptr;
  engine::RigidBody* body = nullptr;
  engine::Animator* anim = nullptr;
};

TEST_F(HeroTest, RunRampsUpFromRestAndReachesExactlyOneAtTheThirtiethStep) {
  WF_Controlls& hero = StandingHero();
  struct Row {
    int step;
    float ramp;
  };
  // The rows are checkpoints of a single run and must stay in rising order. Step 28 gives 28 *
  // 0.035 = 0.98, still low enough to climb, so step 29 overshoots to 1.015 and step 30 brings it
  // back to 1.
  const Row rows[] = {{1, 0.035f}, {2, 0.07f}, {28, 0.98f}, {29, 1.015f}, {30, 1.0f}, {31, 1.0f}, {45, 1.0f}};
  hero.MoveHori(1);
  int step = 0;
  float startX = X(hero), expectX = startX;
  for (const Row& row : rows) {
    while (step < row.step) {
      const float before = X(hero);
      Steps(1);
      ++step;
      // The ramp rises before the move within the same step, so step 1 already covers 0.21 * 0.035
      // = 0.00735 and step 29 covers slightly more than a full step, 0.21 * 1.015 = 0.21315.
      const float ramp = step <= 29 ? 0.035f * step : 1.0f;  // 0.035 more each step, back to 1 once past it
      EXPECT_NEAR(X(hero) - before, kRun * ramp, 1e-4f) << "step " << step;
      expectX += kRun * ramp;
    }
    EXPECT_NEAR(hero.moveMulti, row.ramp, 1e-5f) << "step " << row.step;
  }
  EXPECT_NEAR(X(hero), expectX, 2e-3f);
  // The expected total is 0.21 * (0.035 * 435 + 16), about 6.56, where 435 is the sum of 1 to 29
  // and 16 the number of steps at full ramp.
  EXPECT_GT(X(hero) - startX, 6.0f);
  EXPECT_TRUE(hero.grounded) << "the run keeps the hero on the floor";
}

TEST_F(HeroTest, RampStepFromEachRegion) {
  WF_Controlls& hero = FloatingHero();
  struct Row {
    float from;
    float to;
  };
  // At most 0.99 it climbs by 0.035; at 1 or more it is set to exactly 1; in between it stays.
  const Row rows[] = {{0, 0.035f}, {0.5f, 0.535f}, {0.99f, 1.025f}, {0.995f, 0.995f}, {1.0f, 1.0f}, {1.015f, 1.0f}};
  // The input must not be zero here, because a step without input drops the ramp to 0 and no row
  // could be measured.
  hero.MoveHori(-1);
  for (const Row& row : rows) {
    hero.moveMulti = row.from;
    Steps(1);
    EXPECT_FLOAT_EQ(hero.moveMulti, row.to) << "from " << row.from;
  }
}

TEST_F(HeroTest, ReleaseStopsTheRunInTheNextStep) {
  WF_Controlls& hero = StandingHero();
  hero.MoveHori(1);
  Steps(20);
  // Twenty steps bring the ramp to about 0.7, so the fall to 0 afterwards is a real drop and not a
  // hero who had hardly started.
  ASSERT_GT(hero.moveMulti, 0.5f);
  hero.MoveHori(0);
  const float before = X(hero);
  Steps(1);
  EXPECT_EQ(hero.moveMulti, 0);
  EXPECT_NEAR(X(hero), before, 1e-4f) << "no slide";
}

TEST_F(HeroTest, BlockedWallLineStopsTheRunButNotTheTurn) {
  Block("Ground", {1.05f, 1.5f}, {1.1f, 3});  // its face 0.14 ahead of the hero's body, inside the wall line
  WF_Controlls& hero = StandingHero();
  // Already true before any input: the wall's face is at x = 0.5 and the wall-line point at 0.6.
  // Here moveForce is the distance of a full-ramp step, and 0 means blocked.
  ASSERT_EQ(hero.moveForce, 0) << "the wall line sees the wall";
  hero.MoveHori(1);
  const float start = X(hero);
  Steps(15);
  EXPECT_NEAR(X(hero), start, 1e-4f);
  EXPECT_TRUE(hero.facingRight);
  EXPECT_GT(hero.moveMulti, 0) << "the ramp climbs all the same";

  hero.MoveHori(-1);
  // Within this one frame the physics step still moves by the blocked distance of 0, then the turn
  // mirrors the wall line to the open side and moveForce goes back to 0.21. The movement shows in
  // the following step.
  Steps(1);
  EXPECT_FALSE(hero.facingRight) << "turns although blocked";
  EXPECT_EQ(hero.transform().localScale().x, -1);
  EXPECT_NEAR(X(hero), start, 1e-4f) << "the turn comes after the blocked move";
  EXPECT_FLOAT_EQ(hero.moveForce, kRun) << "the mirrored wall line looks the other way";
  Steps(1);
  // Even a ramp at its first increment covers 0.00735, so the limit of 0.005 holds however far the
  // ramp has climbed.
  EXPECT_LT(X(hero), start - 0.005f);
}

TEST_F(HeroTest, FirstPhysicsStepRunsTheRealDistance) {
  // A stage's first physics steps come before its first frame update: the run distance must already be known.
  Floor();
  WF_Controlls& hero = Hero({0, 0.05f});
  hero.MoveHori(1);
  // Hero() runs no steps, so this is his very first frame. The physics step in it comes before the
  // update, and a moveForce first worked out in the update would leave him at x = 0.
  rt.Frame(kStep);
  EXPECT_NEAR(X(hero), kRun * 0.035f, 1e-4f);
}

TEST_F(HeroTest, FlipNegatesOnlyTheHorizontalScale) {
  WF_Controlls& hero = FloatingHero();
  // Three different sizes show that the turn changes the sign of x and keeps its magnitude;
  // setting x to plain -1 or 1 would fail here.
  hero.transform().SetLocalScale(Vec3{1.5f, 2, 3});
  hero.MoveHori(-0.5f);
  Steps(1);
  EXPECT_EQ(hero.transform().localScale(), Vec3(-1.5f, 2, 3));
  // The count is odd on purpose of the check: a hero who turned again in each step would end at
  // +1.5 after three, whereas after two or four he would be back at the expected value.
  Steps(3);
  EXPECT_EQ(hero.transform().localScale(), Vec3(-1.5f, 2, 3)) << "one turn per change of direction";
  hero.MoveHori(0.5f);
  Steps(1);
  EXPECT_EQ(hero.transform().localScale(), Vec3(1.5f, 2, 3));
  EXPECT_TRUE(hero.facingRight);
}

TEST_F(HeroTest, DeadKeepsTheRampAndTheMotion) {
  WF_Controlls& hero = StandingHero();
  hero.MoveHori(1);
  Steps(10);
  // The ramp is about 0.35 after ten steps, well short of 1, so a ramp that went on climbing would
  // show. He then covers 0.21 * 0.35 = 0.0735 in each of the next 40 steps.
  const float ramp = hero.moveMulti;
  hero.dead = true;
  for (int i = 0; i < 40; ++i) {
    const float before = X(hero);
    Steps(1);
    ASSERT_FLOAT_EQ(hero.moveMulti, ramp) << "step " << i;
    ASSERT_NEAR(X(hero) - before, kRun * ramp, 1e-4f) << "step " << i;
  }
  hero.MoveHori(0);
  Steps(1);
  EXPECT_EQ(hero.moveMulti, 0) << "releasing still drops the ramp";
}

TEST_F(HeroTest, SwitchedFocusFreezesInputButTheOldInputStillTurns) {
  WF_Controlls& hero = StandingHero();
  // No step runs between this call and the switch, so hInput is -1 while the hero still faces
  // right. The turn checked further down can then only have happened during the switched focus.
  hero.MoveHori(-1);
  CameraFollow::switchedFocus = true;
  hero.MoveHori(1);
  hero.JumpButton(true);
  EXPECT_EQ(hero.hInput, -1) << "MoveHori is ignored";
  EXPECT_FALSE(hero.jump) << "JumpButton is ignored";
  EXPECT_FALSE(hero.jumpisPressed);
  input->Press("W");
  Steps(1);
  EXPECT_FALSE(hero.jumpisPressed) << "so are the jump keys";
  // A jump would leave about 10 units a second here, so anything under 1 shows that W had no
  // effect.
  EXPECT_LT(body->velocity().y, 1);
  const float start = X(hero);
  Steps(5);
  EXPECT_EQ(hero.moveMulti, 0);
  EXPECT_NEAR(X(hero), start, 1e-4f) << "the hero does not run";
  EXPECT_FALSE(hero.facingRight) << "the input left from before still turns him";
  // The key is let go before the focus returns, so the last step tests the run alone and no held
  // jump key is read.
  input->Release("W");
  CameraFollow::switchedFocus = false;
  Steps(1);
  EXPECT_LT(X(hero), start - 0.005f) << "the old input runs again once the camera is back";
}

TEST_F(HeroTest, VelocityFromPushesPausesThePositionMotionAtMaxSpeed) {
  struct Row {
    const char* what;
    float h;
    float vx;
    bool runs;
  };
  // The results fit the rule that he runs while h * vx is below maxSpeed, 10. The product counts,
  // not the speed alone: -1 * -12 = 12 pauses the run, 1 * -12 = -12 does not, and 0.5 * 20 = 10
  // lands exactly on the limit and pauses it.
  const Row rows[] = {
      {"slow push along the input", 1, 5, true},
      {"push at maxSpeed along the input", 1, 10, false},
      {"fast push along the input", 1, 12, false},
      {"fast push against the input", 1, -12, true},
      {"fast push to the left, input to the left", -1, -12, false},
      {"fast push to the right, input to the left", -1, 12, true},
      {"half input, push at twice maxSpeed", 0.5f, 20, false},
  };
  WF_Controlls& hero = FloatingHero();
  for (const Row& row : rows) {
    hero.hInput = row.h;
    // At 1 the ramp stays at 1 through the step, so a row that runs adds a full 0.21 times its
    // input.
    hero.moveMulti = 1;
    body->SetVelocity(Vec2{row.vx, 0});
    const float before = X(hero);
    Steps(1);
    // The push moves the body through its velocity and the run through its position, and the two
    // add up: 5 * 0.02 + 0.21 = 0.31 in the first row, -12 * 0.02 + 0.21 = -0.03 for the push
    // against the input.
    const float expected = row.vx * kStep + (row.runs ? row.h * kRun : 0.0f);
    EXPECT_NEAR(X(hero) - before, expected, 1e-4f) << row.what;
    EXPECT_NEAR(body->velocity().x, row.vx, 1e-4f) << row.what << ": the run leaves the velocity alone";
  }
}

TEST_F(HeroTest, GroundCircleCountsBoxesEvenOutsideTheMask) {
  struct Row {
    const char* what;
    const char* floorLayer;
    std::vector<const char*> mask;
    bool grounded;
  };
  const Row rows[] = {
      {"ground in the mask", "Ground", {"Ground"}, true},
      {"box outside the mask", "Box", {"Ground"}, true},
      {"box with an empty mask", "Box", {}, true},
      {"other layer outside the mask", "Default", {"Ground"}, false},
      {"ground outside the mask", "Ground", {"Box"}, false},
      {"other layer in the mask", "Pickup", {"Pickup"}, true},
  };
  for (const Row& row : rows) {
    engine::GameObject& floor = Floor(row.floorLayer);
    WF_Controlls& hero = Hero({0, 0});
    // Hero() has put Ground in the mask, so it is emptied first and then built up from the row's
    // own layers.
    hero.whatIsGround = engine::LayerMask{};
    for (const char* layer : row.mask) hero.whatIsGround.bits |= engine::LayerMask::Of(Layer(layer)).bits;
    Steps(10);
    EXPECT_EQ(hero.grounded, row.grounded) << row.what;
    // Hero and floor have to be gone before the next row, which builds in the same place. A Box
    // floor left over would ground the hero of the "Default" row, who must not be grounded.
    engine::Destroy(&hero.gameObject());
    engine::Destroy(&floor);
    Steps(1);
  }
}

TEST_F(HeroTest, OneAirJumpAfterAJumpFromTheGround) {
  WF_Controlls& hero = StandingHero();
  const float g = Gravity() * kStep;  // velocity change per step
  hero.JumpButton(true);
  Steps(1);
  // The jump sets the speed to 10 and gravity acts in the same step, which leaves 10 - 30 * 0.02 =
  // 9.4.
  EXPECT_NEAR(body->velocity().y, kJumpForce + g, 1e-3f);
  EXPECT_FALSE(hero.doubleJump) << "still on the ground in the step of the jump";
  EXPECT_EQ(anim->GetInt("Flip"), 0);
  // The button has to be let go between presses, since a press while it is held does nothing.
  hero.JumpButton(false);
  Steps(5);
  ASSERT_FALSE(hero.grounded);

  hero.JumpButton(true);
  Steps(1);
  EXPECT_NEAR(body->velocity().y, kJumpForce + g, 1e-3f) << "the air jump";
  EXPECT_TRUE(hero.doubleJump);
  EXPECT_EQ(anim->GetInt("Flip"), 1);
  hero.JumpButton(false);
  Steps(5);

  const float falling = body->velocity().y;
  hero.JumpButton(true);
  Steps(1);
  // One step of gravity on top of the earlier speed is the whole change, so the press neither
  // added to the speed nor replaced it.
  EXPECT_NEAR(body->velocity().y, falling + g, 1e-3f) << "a second air press does nothing";
  hero.JumpButton(false);

  // The bound of 200 steps is 4 s, far longer than the fall takes; it keeps a hero who never lands
  // from hanging the test.
  for (int i = 0; i < 200 && !hero.grounded; ++i) Steps(1);
  ASSERT_TRUE(hero.grounded);
  EXPECT_FALSE(hero.doubleJump) << "landing gives the air jump back";
  EXPECT_EQ(anim->GetInt("Flip"), 0);
}

TEST_F(HeroTest, WalkingOffALedgeLeavesTheAirJump) {
  Block("Ground", {-5, -0.5f}, {10, 1});  // a ledge ending at x = 0
  WF_Controlls& hero = Hero({-0.5f, 0});
  // This is set after Hero() because the hero reads the setting from the store when he is created
  // and would overwrite an earlier value.
  hero.forgivingJumps = false;  // else a press just after the ledge is still one from the ground
  Steps(10);
  hero.MoveHori(1);
  for (int i = 0; i < 60 && hero.grounded; ++i) Steps(1);
  ASSERT_FALSE(hero.grounded);
  hero.MoveHori(0);
  hero.JumpButton(true);
  Steps(1);
  EXPECT_NEAR(body->velocity().y, kJumpForce + Gravity() * kStep, 1e-3f);
  // Being in the air already, he spends the air jump on this press, although he has not jumped
  // before.
  EXPECT_TRUE(hero.doubleJump);
}

// Every jump control gives the same moves: a tap on the ground jumps, a tap in the air is the air jump (however
// early the first one was let go), a tap in water is a stroke. "on-screen" is the button's own call.
TEST_F(HeroTest, EveryJumpControlHasTheSameMoveSet) {
  const char* controls[] = {"W", "Space", "Up", "pad:a", "Jump", "on-screen"};
  // One frame runs between press and release, so the input is seen as down for exactly one update.
  // The on-screen button calls the hero directly, while the other controls go through the input
  // system.
  auto tap = [&](WF_Controlls& hero, const std::string& control) {
    if (control == "on-screen") hero.JumpButton(true);
    else input->Press(control);
    Steps(1);
    if (control == "on-screen") hero.JumpButton(false);
    else input->Release(control);
  };
  for (const std::string control : controls) {
    engine::GameObject& floor = Floor();
    WF_Controlls& hero = Hero({0, 0});
    Steps(10);
    tap(hero, control);
    Steps(2);
    // The limit of 8 leaves room for gravity. The on-screen call comes before the tap's own frame,
    // so three steps have pulled on that jump: 10 - 3 * 0.6 = 8.2.
    EXPECT_GT(body->velocity().y, kJumpForce * 0.8f) << control << ": a tap on the ground jumps";
    EXPECT_FALSE(hero.doubleJump) << control;
    Steps(8);
    ASSERT_FALSE(hero.grounded) << control;
    tap(hero, control);
    Steps(1);
    EXPECT_GT(body->velocity().y, kJumpForce * 0.8f) << control << ": the second tap is the air jump";
    EXPECT_TRUE(hero.doubleJump) << control;
    EXPECT_EQ(anim->GetInt("Flip"), 1) << control;
    float top = 0;
    for (int i = 0; i < 60; ++i, Steps(1)) top = std::max(top, hero.transform().position().y);
    // Two full jumps of 10 units/s under gravity 30 rise well over 2.5 units (a cut one would rise far less).
    EXPECT_GT(top, 2.5f) << control;

    hero.swimming = true;
    // A downward start makes the stroke unmistakable. The tolerance of 0.7 covers both a stroke
    // set after the physics step, 4, and one that a step of gravity has already acted on, 3.4.
    body->SetVelocity(Vec2{0, -3});
    tap(hero, control);
    EXPECT_NEAR(body->velocity().y, 4, 0.7f) << control << ": a tap in water is a stroke";
    engine::Destroy(&hero.gameObject());
    engine::Destroy(&floor);
    Steps(1);
  }
}

// A gamepad player double-jumps: SDL's virtual game controller stands in for a real pad, its events go through
// the game's input as a plugged-in pad's would.
TEST_F(HeroTest, GamepadADoubleJumpsThroughARealControllerEvent) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* pad = nullptr;
  // SDL collects the virtual pad's changes when events are pumped. Handing them to OnSdlEvent
  // takes them along the path of real events, which also covers the pad being plugged in or pulled
  // out.
  auto pump = [&] {
    SDL_PumpEvents();
    for (SDL_Event e; SDL_PollEvent(&e);) input->OnSdlEvent(e);
  };
  // It needs pad to be open, so it is first used after SDL_JoystickOpen(). The step after the
  // events gives the hero one frame to react to the change.
  auto button = [&](bool down) {
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, down ? 1 : 0);
    pump();
    Steps(1);
  };
  // The arrival has to reach the input before any button does, otherwise the input does not yet
  // know the device the button belongs to.
  pump();  // the pad is plugged in
  pad = SDL_JoystickOpen(device);
  ASSERT_NE(pad, nullptr) << SDL_GetError();

  WF_Controlls& hero = StandingHero();
  button(true);
  button(false);
  Steps(6);
  ASSERT_FALSE(hero.grounded) << "A jumps";
  EXPECT_FALSE(hero.doubleJump);
  button(true);
  Steps(1);
  EXPECT_TRUE(hero.doubleJump) << "A again in the air is the air jump";
  EXPECT_GT(body->velocity().y, kJumpForce * 0.8f);
  button(false);

  // The pad is closed before it is detached, and the last pump lets the input hear of its removal
  // while the subsystem is still running.
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(device);
  pump();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Forgiving jumps: a press a moment before landing is taken on landing; a moment after running off a ledge a press
// is still a jump from the ground, so the air jump is kept. Switched off in the store, neither happens.
TEST_F(HeroTest, ForgivingJumpsBufferThePressAndKeepTheLedge) {
  struct Row {
    const char* what;
    int jumpAssist;  // the stored setting: 0 on, 1 off
    int early;       // buffer: frames of 0.02 s between the press and the landing
    int late;        // ledge: frames of 0.02 s between leaving the ledge and the press
    bool taken;      // buffer: jumps on landing; ledge: the air jump is still there after the press
  };
  // A row uses either early or late and marks the other with -1, which is how the loop picks its
  // branch. The rows put the end of the buffer between 0.06 and 0.2 s and that of the ledge
  // between 0.04 and 0.14 s.
  const Row rows[] = {
      {"on: pressed 0.06 s before landing", 0, 3, -1, true},
      {"on: pressed 0.2 s before landing", 0, 10, -1, false},
      {"off: pressed 0.06 s before landing", 1, 3, -1, false},
      {"on: pressed 0.04 s after the ledge", 0, -1, 2, true},
      {"on: pressed 0.14 s after the ledge", 0, -1, 7, false},
      {"off: pressed 0.04 s after the ledge", 1, -1, 2, false},
  };
  for (const Row& row : rows) {
    // Stored before the hero exists, because he reads the setting on creation.
    rt.store().SetInt("JumpAssist", row.jumpAssist);
    if (row.early >= 0) {
      // A fall with the air jump spent; a first drop finds the frame of landing.
      int landing = 0;
      // Both passes drop the hero from the same height with the same steps, so he lands in the
      // same frame. Pass 0 records that frame and pass 1 presses relative to it: for a landing in
      // frame n and early = 3, the press is in frame n - 3 and the release in n - 2, still before
      // the landing.
      for (int pass = 0; pass < 2; ++pass) {
        engine::GameObject& floor = Floor();
        WF_Controlls& hero = Hero({0, 3});
        EXPECT_EQ(hero.forgivingJumps, row.jumpAssist == 0) << row.what;
        // With the air jump gone, a press in the fall cannot lift him at once, so any rise after
        // the landing comes from the remembered press.
        hero.doubleJump = true;
        bool jumped = false;
        for (int frame = 1; frame < 120; ++frame) {
          if (pass == 1 && frame == landing - row.early) hero.JumpButton(true);
          if (pass == 1 && frame == landing - row.early + 1) hero.JumpButton(false);
          Steps(1);
          if (pass == 0 && hero.grounded) {
            landing = frame;
            break;
          }
          // Frames up to the landing are left out. After it, a hero at rest has a speed near 0 and
          // one who jumped close to 10, so half the jump speed tells them apart.
          if (pass == 1 && frame > landing && body->velocity().y > kJumpForce * 0.5f) jumped = true;
        }
        if (pass == 1) {
          EXPECT_EQ(jumped, row.taken) << row.what;
        }
        engine::Destroy(&hero.gameObject());
        engine::Destroy(&floor);
        Steps(1);
      }
    } else {
      engine::GameObject& ledge = Block("Ground", {-5, -0.5f}, {10, 1});  // ends at x = 0
      WF_Controlls& hero = Hero({-0.5f, 0});
      Steps(10);
      hero.MoveHori(1);
      for (int i = 0; i < 60 && hero.grounded; ++i) Steps(1);
      ASSERT_FALSE(hero.grounded) << row.what;
      // The loop above stopped in the first frame off the ledge. With late = 2 one more step runs
      // here and the press falls in the second frame after it, 0.04 s later.
      Steps(row.late - 1);
      hero.JumpButton(true);
      Steps(1);
      EXPECT_GT(body->velocity().y, kJumpForce * 0.8f) << row.what << ": jumps either way";
      // The speed is the same for both kinds of jump, so doubleJump is what tells them apart:
      // still false means the press counted as one from the ground.
      EXPECT_EQ(!hero.doubleJump, row.taken) << row.what;
      hero.MoveHori(0);
      engine::Destroy(&hero.gameObject());
      engine::Destroy(&ledge);
      Steps(1);
    }
  }
}

TEST_F(HeroTest, JumpButtonPressAndRelease) {
  struct Row {
    const char* what;
    bool isDown;
    bool swimming;
    bool alreadyPressed;
    bool jump;           // after the call
    bool jumpisPressed;  // after the call
    bool stroke;         // velocity set to (0, 4) at once
  };
  const Row rows[] = {
      {"press", true, false, false, true, true, false},
      {"press while swimming is a stroke", true, true, false, true, true, true},
      {"press while held repeats nothing", true, false, true, false, true, false},
      {"press while held and swimming: no stroke", true, true, true, false, true, false},
      {"release", false, false, true, false, false, false},
  };
  WF_Controlls& hero = FloatingHero();
  for (const Row& row : rows) {
    // The rows share one hero, so the state a call may change is put back first. No step runs in
    // the loop: what is checked is the immediate effect of the call.
    hero.jump = false;
    hero.swimming = row.swimming;
    hero.jumpisPressed = row.alreadyPressed;
    // Neither part matches the stroke's (0, 4), so the check also shows that a stroke clears the
    // sideways speed and that the other calls leave the velocity untouched.
    body->SetVelocity(Vec2{3, -2});
    hero.JumpButton(row.isDown);
    EXPECT_EQ(hero.jump, row.jump) << row.what;
    EXPECT_EQ(hero.jumpisPressed, row.jumpisPressed) << row.what;
    EXPECT_EQ(body->velocity(), row.stroke ? Vec2(0, 4) : Vec2(3, -2)) << row.what;
  }
}

TEST_F(HeroTest, SwimmingJumpIsOnlyTheStroke) {
  WF_Controlls& hero = Hero({0, 30});
  Steps(1);
  hero.swimming = true;
  hero.JumpButton(true);
  Steps(1);
  // The stroke set 4 at the call and the step takes 0.6 off, giving 3.4. A jump carried out in
  // that step would have given 9.4.
  EXPECT_NEAR(body->velocity().y, 4 + Gravity() * kStep, 1e-3f) << "no jump velocity in water";
  EXPECT_FALSE(hero.jump);
  EXPECT_TRUE(anim->GetBool("Swimming"));
}

TEST_F(HeroTest, AmmoIsCutToTheCapacityOnTheFirstFrame) {
  struct Row {
    const char* what;
    bool stored;
    int totAm;
    int maxAmmo;
    int expect;
  };
  const Row rows[] = {
      {"nothing stored", false, 0, 5, 0},
      {"below the capacity", true, 3, 5, 3},
      {"at the capacity", true, 5, 5, 5},
      {"above the capacity", true, 12, 5, 5},
      {"above a larger capacity", true, 25, 20, 20},
  };
  for (const Row& row : rows) {
    // Clears the amount stored by the row before, which "nothing stored" and later rows would
    // otherwise read.
    rt.store().DeleteAll();
    if (row.stored) rt.store().SetInt("totAm", row.totAm);
    GameMaster::maxAmmo = row.maxAmmo;
    // A value that no row expects, so the next check proves that creating the hero overwrites the
    // static. The cut to maxAmmo follows in the first frame: a stored 12 reads as 12 at first and
    // as 5 after it.
    WF_Controlls::ammoCount = 99;
    WF_Controlls& hero = Hero({0, 10});
    EXPECT_EQ(WF_Controlls::ammoCount, row.stored ? row.totAm : 0) << row.what << ": read when created";
    rt.Frame(1.0f / 60);
    EXPECT_EQ(WF_Controlls::ammoCount, row.expect) << row.what;
    engine::Destroy(&hero.gameObject());
    Steps(1);
  }
}

TEST_F(HeroTest, CreationTakesHeartsSpawnPointAndOpensToDamage) {
  // Different from the 3 that SetUp() gives, so the hearts must come from here. No step runs in
  // this test; everything checked is done while the hero is being created.
  GameMaster::currentHp = 5;
  WF_Controlls::canGetHit = false;
  WF_Controlls& hero = Hero({2, 3});
  EXPECT_EQ(hero.health, 5);
  EXPECT_TRUE(WF_Controlls::canGetHit);
  EXPECT_EQ(hero.spawnPoint, Vec3(2, 3, 0));
  EXPECT_EQ(hero.rb2d, body);
  EXPECT_EQ(hero.anim, anim);
  EXPECT_NE(hero.polyCol, nullptr);
  EXPECT_TRUE(anim->GetBool("cpunch"));
}

TEST_F(HeroTest, LandingSoundIsArmedByEveryJumpControlAndOnlyWithSoundOn) {
  struct Row {
    const char* what;
    int isSoundOn;
    const char* control;  // "" the on-screen button's own call
    int heard;            // landings: the one armed at creation, then the one after the jump
  };
  // An isSoundOn of 0 means the sound is on and 1 means it is off, the reverse of what the name
  // suggests.
  const Row rows[] = {{"W", 0, "W", 2},         {"Space", 0, "Space", 2}, {"pad A", 0, "pad:a", 2},
                      {"on-screen", 0, "", 2},  {"sound off", 1, "W", 0}};
  for (const Row& row : rows) {
    GameMaster::isSoundOn = row.isSoundOn;
    sounds->Clear();
    engine::GameObject& floor = Floor();
    WF_Controlls& hero = Hero({0, 0.5f});
    engine::GameObject& landObject = Child(hero.gameObject(), "Land", {0, 0});
    auto& land = landObject.AddComponent<engine::AudioSource>();
    land.clip = engine::Assets().Get<engine::AudioClip>("sounds/land.wav");
    // Wired before the first step, so the landing from the 0.5 drop is heard too and counts as the
    // first of the two.
    hero.landS = &land;
    Steps(30);  // lands once: the landing sound is armed at creation
    const std::string control = row.control;
    control.empty() ? hero.JumpButton(true) : input->Press(control);
    Steps(2);
    control.empty() ? hero.JumpButton(false) : input->Release(control);
    // A jump of 10 under gravity 30 lasts about 0.67 s, some 33 steps, so 80 leave ample time for
    // the second landing and for any extra sound to show up in the count.
    Steps(80);
    ASSERT_TRUE(hero.grounded) << row.what;
    EXPECT_EQ(sounds->CountOf("sounds/land.wav"), row.heard) << row.what;
    engine::Destroy(&hero.gameObject());
    engine::Destroy(&floor);
    Steps(1);
  }
}

TEST_F(HeroTest, PhysicsStepWritesTheAnimationState) {
  WF_Controlls& hero = StandingHero();
  hero.MoveHori(1);
  Steps(10);
  EXPECT_TRUE(anim->GetBool("Ground"));
  EXPECT_NEAR(anim->GetFloat("Speed"), hero.moveMulti, 1e-6f) << "the update writes |moveMulti|";
  hero.swimming = true;
  // A time scale of 0 stops the physics steps while frames still run. Swimming staying false
  // through such a frame shows that the update does not write it.
  rt.time.timeScale = 0;  // only the physics step of the next frames would write it
  Steps(1);
  EXPECT_FALSE(anim->GetBool("Swimming"));
  rt.time.timeScale = 1;
  Steps(1);
  EXPECT_TRUE(anim->GetBool("Swimming"));
  hero.swimming = false;
  // Sets the request directly, without the button, so the jump depends on the physics step alone.
  hero.jump = true;
  Steps(3);
  EXPECT_FALSE(hero.grounded);
  EXPECT_FALSE(anim->GetBool("Ground"));
  for (int i = 0; i < 100 && !hero.grounded; ++i) Steps(1);
  // One more step, so that the animator has been written after the hero was found grounded.
  Steps(1);
  EXPECT_TRUE(anim->GetBool("Ground"));
}

}  // namespace
