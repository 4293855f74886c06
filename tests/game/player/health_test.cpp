// The hero's hearts: HealthUp, HealthDown and HealthGone by hearts and maxHp, the recovery after a hit, death with
// its corpse, shake and slow motion, and the respawn, under the time scales they run at.
// No animator system runs here, so the triggers the hero sets on the HUD stay set for the test to read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/camera_follow.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/register_all.h"
#include "game/state/game_master.h"

namespace game {
// HealthGone is reached through this struct, while the tests call HealthUp, HealthDown, Respawning
// and ExtraSpawning on the hero directly. It stands in namespace game, outside the unnamed
// namespace that holds the tests.
struct HealthTestAccess {
  static void HealthGone(WF_Controlls& hero) { hero.HealthGone(); }
};
}  // namespace game

namespace {

using engine::Color;
using engine::Vec3;
using game::CameraFollow;
using game::GameMaster;
using game::HUDScript;
using game::WF_Controlls;

// Real seconds per frame. Game time advances by this times the time scale, so 1.4 s of game time
// takes 84 frames at scale 1 and 280 at scale 0.3.
constexpr float kFrame = 1.0f / 60;
// The two tints must differ: the tests tell from the sprite's colour alone whether the hero is
// marked as hit.
constexpr Color kDefault{1, 1, 1, 1};
constexpr Color kHit{1, 0.3f, 0.3f, 1};

// Hearts, vulnerability and camera shake live in statics that outlast a fixture, so this runs both
// before and after each test to keep one from leaking into the next.
void ResetShared() {
  GameMaster::ResetStatics();
  HUDScript::ResetStatics();
  WF_Controlls::ResetStatics();
  CameraFollow::ResetStatics();
}

// One HUD serves the whole test, while table tests make a new hero per row. The hero, body,
// collider, sprite and feet pointers therefore refer to the latest MakeHero. A row that reuses the
// fixture must clear the triggers, time scale and corpse it left behind.
class HealthTest : public ::testing::Test {
 protected:
  HealthTest() : rt(POKKO_TEST_CONTENT_DIR) {}

  void SetUp() override {
    game::RegisterAll();
    ResetShared();
    rt.LoadProject();
    rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
    rt.AddSystem(std::make_unique<engine::Input>());
    MakeHud();
  }
  void TearDown() override { ResetShared(); }

  // The HUD's heart indicators, hit flash and on-screen controls; the HUD itself stays off (it would fill the
  // hearts at its start).
  void MakeHud() {
    engine::GameObject& root = engine::CreateObject("HUDandMenus");
    hud = &root.AddComponent<HUDScript>();
    hud->SetEnabled(false);
    // Makes a child of the HUD root with an animator on the given controller, and returns the
    // reference that goes into a HUD field.
    auto indicator = [&](const std::string& name, const char* controller) {
      engine::GameObject& go = engine::CreateObject(name);
      go.transform().SetParent(&root.transform());
      auto& a = go.AddComponent<engine::Animator>();
      a.controller = rt.assets.Get<engine::AnimatorController>(controller);
      return engine::Ref<engine::Animator>(&a);
    };
    // Pointers to the HUD's own fields, so that the loop can fill them in order. The array counts
    // from 0 and the names from 1: k = 2 makes "Heart3" and fills heart3, which the tests read
    // back as Heart(3).
    engine::Ref<engine::Animator>* hearts[] = {&hud->heart1, &hud->heart2, &hud->heart3,
                                               &hud->heart4, &hud->heart5, &hud->heart6};
    for (int k = 0; k < 6; ++k) *hearts[k] = indicator("Heart" + std::to_string(k + 1), "animators/hud_heart.json");
    hud->hitFlash = indicator("HitFlash", "animators/hud_flash.json");
    engine::GameObject& controls = engine::CreateObject("TouchControls");
    controls.transform().SetParent(&root.transform());
    hud->touchControls = &controls;
  }

  // The hero at (4, 3) with `health` hearts: body, polygon collider, sprite, feet sensor and corpse template.
  WF_Controlls& MakeHero(int health) {
    // The hero's health is not assigned anywhere in this method: he takes it from currentHp, which
    // therefore has to be set before his script is added.
    GameMaster::currentHp = health;
    engine::GameObject& go = engine::CreateObject("Wendlefox");
    go.SetTag("Player");
    go.transform().SetPosition(Vec3{4, 3, 0});
    body = &go.AddComponent<engine::RigidBody>();
    body->SetFixedAngle(true);
    collider = &go.AddComponent<engine::PolygonCollider>();
    collider->SetPoints({{-0.4f, 0}, {0.4f, 0}, {0.4f, 1.4f}, {-0.4f, 1.4f}});
    sprite = &go.AddComponent<engine::SpriteRenderer>();
    feet = &engine::CreateObject("Feet");
    feet->transform().SetParent(&go.transform());
    // Added after the body, collider and sprite, which the script finds without being handed them.
    // Only the HUD, feet, corpse and the two tints are wired by hand below.
    hero = &go.AddComponent<WF_Controlls>();
    hero->hudScript = hud;
    hud->playerCont = hero;
    hero->feet = feet;
    hero->corpse = engine::PrefabRef{&rt.loader.Prefab("PokkoCorpse")};
    hero->defaultCol = kDefault;
    hero->hitCol = kHit;
    sprite->color = kDefault;
    return *hero;
  }

  // What an enemy contact does before the hit itself.
  void Hit() {
    // HealthDown still takes a heart with canGetHit already false, so the guard belongs to the
    // contact and not to the hit. The recovery later undoes this line and the next at different
    // moments.
    WF_Controlls::canGetHit = false;
    feet->SetActive(false);
    hero->HealthDown();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kFrame);
  }
  // Bit k stands for heart k and bit 0 stays unused, so hearts 1 and 3 together give 2 + 8 = 10.
  // Comparing whole masks also catches a trigger set on a wrong heart.
  int HeartsWith(const std::string& trigger) const {
    int mask = 0;
    for (int k = 1; k <= 6; ++k)
      if (hud->Heart(k)->GetTrigger(trigger)) mask |= 1 << k;
    return mask;
  }
  bool Flashed() const { return hud->hitFlash->GetTrigger("flash"); }
  // All the signs of death must hold together. The time scale and the corpse outlive the hero, so
  // a table test resets both before its next row.
  bool Dead() const {
    return !sprite->visible() && !collider->enabled() && body->bodyType() == engine::BodyType::Static &&
           rt.time.timeScale == 0.3f && engine::FindObject("PokkoCorpse") != nullptr;
  }
  // The mask HeartsWith gives for an unbroken run of hearts: Hearts(1, 3) is 2 + 4 + 8 = 14. A
  // range with from above to gives 0.
  static constexpr int Hearts(int from, int to) {
    int mask = 0;
    for (int k = from; k <= to; ++k) mask |= 1 << k;
    return mask;
  }

  engine::Runtime rt;
  HUDScript* hud = nullptr;
  WF_Controlls* hero = nullptr;
  engine::RigidBody* body = nullptr;
  engine::PolygonCollider* collider = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  engine::GameObject* feet = nullptr;
};

TEST_F(HealthTest, HealthUpByHeartsAndMaxHp) {
  struct Row {
    int maxHp, health;
    int after;
    int animated;  // the heart that gets "hu", 0 for none
  };
  const Row rows[] = {
      {3, 2, 3, 3}, {3, 3, 3, 0},  {6, 5, 6, 6}, {6, 6, 6, 0}, {4, 1, 2, 2},
      {4, 0, 1, 0},   // a hero at 0 hearts is raised without an animation
      {5, -1, 0, 0},  // likewise below 0
      {2, 1, 1, 0}, {7, 3, 3, 0}, {0, 3, 3, 0},  // a maxHp outside 3 to 6 heals nothing
  };
  for (const Row& row : rows) {
    MakeHero(row.health);
    GameMaster::maxHp = row.maxHp;
    hero->HealthUp();
    EXPECT_EQ(hero->health, row.after) << "maxHp " << row.maxHp << ", health " << row.health;
    // The zero case needs its own branch, since 1 << 0 would be 1 and not an empty mask.
    EXPECT_EQ(HeartsWith("hu"), row.animated ? 1 << row.animated : 0) << "maxHp " << row.maxHp << ", health " << row.health;
    EXPECT_FALSE(Flashed());
    // The HUD is shared by the rows, so a trigger left set here would count as the next row's
    // animation.
    for (int k = 1; k <= 6; ++k) hud->Heart(k)->ResetTrigger("hu");
    engine::Destroy(&hero->gameObject());
    Frames(1);
  }
}

TEST_F(HealthTest, HealthDownByHearts) {
  // Hurt and Dead both tint the hero and shake the camera, for 0.15 s and 0.2 s. Counted lowers
  // the number and flashes but does neither, and Nothing leaves everything as it was.
  enum class Outcome { Nothing, Hurt, Dead, Counted };
  struct Row {
    int health;
    int after;
    int emptied;  // the heart that gets "hd", 0 for none
    Outcome outcome;
  };
  const Row rows[] = {
      {0, 0, 0, Outcome::Nothing},   // already dead: not even the flash
      {-2, -2, 0, Outcome::Nothing},
      {1, 0, 1, Outcome::Dead},      // the last heart kills at once
      {2, 1, 2, Outcome::Hurt},
      {6, 5, 6, Outcome::Hurt},
      {7, 6, 0, Outcome::Counted},   // beyond six hearts only the count and the flash
  };
  for (const Row& row : rows) {
    MakeHero(row.health);
    // The shake is static and would carry over: the row with 7 hearts expects none, yet follows a
    // row that shakes.
    CameraFollow::shakeAmount = 0;
    CameraFollow::shakeTimer = 0;
    Hit();
    const std::string what = "health " + std::to_string(row.health);
    // No frame runs between the hit and these checks, so the shake timer is compared at its full
    // starting value.
    EXPECT_EQ(hero->health, row.after) << what;
    EXPECT_EQ(HeartsWith("hd"), row.emptied ? 1 << row.emptied : 0) << what;
    EXPECT_EQ(Flashed(), row.outcome != Outcome::Nothing) << what;
    EXPECT_EQ(Dead(), row.outcome == Outcome::Dead) << what;
    EXPECT_EQ(sprite->color, row.outcome == Outcome::Hurt || row.outcome == Outcome::Dead ? kHit : kDefault) << what;
    const float shakeTime = row.outcome == Outcome::Dead ? 0.2f : row.outcome == Outcome::Hurt ? 0.15f : 0.0f;
    EXPECT_FLOAT_EQ(CameraFollow::shakeTimer, shakeTime) << what;
    EXPECT_FLOAT_EQ(CameraFollow::shakeAmount, shakeTime > 0 ? 0.2f : 0.0f) << what;

    for (int k = 1; k <= 6; ++k) hud->Heart(k)->ResetTrigger("hd");
    hud->hitFlash->ResetTrigger("flash");
    rt.time.timeScale = 1;
    // Only the row that kills leaves a corpse, hence the test for null.
    if (engine::GameObject* corpse = engine::FindObject("PokkoCorpse")) engine::Destroy(corpse);
    engine::Destroy(&hero->gameObject());
    Frames(1);
  }
}

TEST_F(HealthTest, HealthGoneEmptiesEveryFullHeartAndKills) {
  struct Row {
    int health;
    int emptied;
  };
  // Unlike HealthDown, HealthGone also kills a hero who is already at 0. With 8 hearts no
  // indicator is emptied, but he dies all the same.
  for (Row row : {Row{1, Hearts(1, 1)}, Row{3, Hearts(1, 3)}, Row{6, Hearts(1, 6)}, Row{0, 0}, Row{8, 0}}) {
    MakeHero(row.health);
    // Shows that HealthGone takes effect while the hero is still recovering from a hit.
    WF_Controlls::canGetHit = false;
    game::HealthTestAccess::HealthGone(*hero);
    EXPECT_EQ(hero->health, 0) << "health " << row.health;
    EXPECT_EQ(HeartsWith("hd"), row.emptied) << "health " << row.health;
    EXPECT_TRUE(Flashed());
    EXPECT_TRUE(Dead()) << "health " << row.health;
    EXPECT_FLOAT_EQ(CameraFollow::shakeTimer, 0.2f);

    for (int k = 1; k <= 6; ++k) hud->Heart(k)->ResetTrigger("hd");
    hud->hitFlash->ResetTrigger("flash");
    rt.time.timeScale = 1;
    engine::Destroy(engine::FindObject("PokkoCorpse"));
    engine::Destroy(&hero->gameObject());
    Frames(1);
  }
}

// Moments of one sequence in game time and in real time.
struct Moment {
  // -1 means not reached yet. The loops store a moment only while it is negative, which keeps the
  // first sighting.
  float game = -1;
  float real = -1;
};

TEST_F(HealthTest, RecoveryAfterAHitTakesItsTimeInGameTime) {
  for (float scale : {1.0f, 0.3f}) {
    MakeHero(3);
    rt.time.timeScale = scale;
    const float game0 = rt.time.time;
    const double real0 = rt.time.realTime;
    Hit();
    Moment feetBack, recovered;
    // The slower scale needs about 280 frames, so the limit of 600 only ends a run in which the
    // recovery never comes.
    for (int f = 0; f < 600 && recovered.game < 0; ++f) {
      Frames(1);
      const Moment now{rt.time.time - game0, static_cast<float>(rt.time.realTime - real0)};
      if (feetBack.game < 0 && feet->activeSelf()) feetBack = now;
      if (recovered.game < 0 && WF_Controlls::canGetHit) {
        recovered = now;
        EXPECT_EQ(sprite->color, kDefault) << "the tint comes back with the vulnerability";
      }
      // Until the recovery is seen the tint has to hold in each frame, so a colour that returns
      // early fails too.
      if (recovered.game < 0) {
        EXPECT_EQ(sprite->color, kHit);
      }
    }
    // A change is noticed only after a whole frame, hence a tolerance of one and a half frames,
    // scaled to game time: 0.025 s at scale 1 and 0.0075 s at 0.3.
    EXPECT_NEAR(feetBack.game, 0.6f, 1.5f * kFrame * scale) << "scale " << scale;
    EXPECT_NEAR(recovered.game, 1.4f, 1.5f * kFrame * scale) << "scale " << scale;
    EXPECT_NEAR(recovered.real, 1.4f / scale, 1.5f * kFrame) << "waits stretch in real time, scale " << scale;
    EXPECT_FALSE(Dead());
    rt.time.timeScale = 1;
    engine::Destroy(&hero->gameObject());
    Frames(1);
  }
}

TEST_F(HealthTest, AHitAtTheLastHeartLeavesTheHeroOpenOnlyAfterTheRespawn) {
  MakeHero(1);
  Hit();
  ASSERT_TRUE(Dead());
  // Death leaves the time scale at 0.3, so 300 frames are 5 s of real time but 1.5 s of game time,
  // just past the 1.4 s a recovery would take.
  Frames(300);
  EXPECT_FALSE(WF_Controlls::canGetHit) << "no recovery runs after the last heart";
  EXPECT_FALSE(feet->activeSelf());
}

TEST_F(HealthTest, RespawnStepsUnderBothTimeScales) {
  for (float scale : {1.0f, 0.3f}) {
    GameMaster::maxHp = 6;
    MakeHero(1);
    // The z of 3 is there to be dropped: the hero is expected at (10, 7, 0), two units above the
    // spawn point and at depth 0.
    hero->spawnPoint = Vec3{10, 5, 3};
    Hit();
    ASSERT_TRUE(Dead());
    // From here the state is set to the opposite of what the respawn should restore, so that each
    // check below can fail if a step is left out.
    hud->touchControls->SetActive(false);
    hero->dead = true;
    hero->swimming = true;
    hero->hInput = 1;
    hero->jump = hero->jumpisPressed = true;
    sprite->sortingOrder = -7;
    body->SetGravityScale(0.2f);
    body->SetMass(0.6f);
    for (int k = 1; k <= 6; ++k) hud->Heart(k)->ResetTrigger("hu");
    // Replaces the 0.3 set by the death, so that the steps are timed at the scale under test.
    rt.time.timeScale = scale;

    hero->Respawning();
    // Step 1 at once.
    EXPECT_EQ(hero->health, 3) << "three hearts, whatever maxHp is";
    EXPECT_EQ(GameMaster::currentHp, 3);
    EXPECT_EQ(sprite->color, kDefault);
    EXPECT_EQ(hero->hInput, 0);
    EXPECT_FALSE(hero->jump || hero->jumpisPressed);

    const float game0 = rt.time.time;
    Moment placed, restored, open, refilled;
    // Vulnerability comes last, 3 s in, which is 600 frames at scale 0.3; the limit is twice that.
    for (int f = 0; f < 1200 && open.game < 0; ++f) {
      Frames(1);
      const Moment now{rt.time.time - game0, 0};
      // The position can be compared exactly because the body is still static: gravity does not
      // move him until he is restored at 2 s.
      if (placed.game < 0 && engine::SamePosition(hero->transform().position(), Vec3{10, 7, 0})) placed = now;
      if (restored.game < 0 && sprite->visible()) {
        restored = now;
        EXPECT_TRUE(collider->enabled());
        EXPECT_EQ(body->bodyType(), engine::BodyType::Dynamic);
        EXPECT_FALSE(hero->swimming || hero->dead);
        EXPECT_EQ(sprite->sortingOrder, 0);
        EXPECT_FLOAT_EQ(body->gravityScale(), 1);
        EXPECT_FLOAT_EQ(body->mass(), 1);
        EXPECT_TRUE(hud->touchControls->activeSelf());
        EXPECT_TRUE(feet->activeSelf()) << "the enemy's touch switched the feet off; he can stomp again";
        EXPECT_FALSE(WF_Controlls::canGetHit);
      }
      // Heart 3 alone marks the time of the refill; the mask after the loop checks that hearts 1
      // to 3, and no others, were filled.
      if (refilled.game < 0 && hud->Heart(3)->GetTrigger("hu")) refilled = now;
      if (WF_Controlls::canGetHit) open = now;
    }
    const float tolerance = 1.5f * kFrame * scale;
    EXPECT_NEAR(placed.game, 1.4f, tolerance) << "scale " << scale;
    EXPECT_NEAR(refilled.game, 1.4f + 0.5f, tolerance) << "the HUD refills three hearts, scale " << scale;
    EXPECT_NEAR(restored.game, 2.0f, tolerance) << "scale " << scale;
    EXPECT_NEAR(open.game, 3.0f, tolerance) << "scale " << scale;
    EXPECT_EQ(HeartsWith("hu"), Hearts(1, 3));
    EXPECT_EQ(rt.time.timeScale, scale) << "the respawn leaves the time scale to the HUD";

    rt.time.timeScale = 1;
    engine::Destroy(engine::FindObject("PokkoCorpse"));
    engine::Destroy(&hero->gameObject());
    Frames(1);
  }
}

TEST_F(HealthTest, ANewLifeAfterAnEnemysLastHitBringsTheFeetBack) {
  MakeHero(1);
  Hit();
  ASSERT_FALSE(feet->activeSelf());
  hero->ExtraSpawning();
  Frames(150);
  EXPECT_TRUE(sprite->visible());
  EXPECT_TRUE(feet->activeSelf());
}

TEST_F(HealthTest, RespawnKeepsTheInputWhileTheCameraLooksElsewhere) {
  MakeHero(1);
  Hit();
  CameraFollow::switchedFocus = true;
  hero->hInput = -1;
  hero->Respawning();
  // The counterpart of the respawn test, where the same call clears hInput from 1 to 0 because the
  // focus has not been switched.
  EXPECT_EQ(hero->hInput, -1);
}

TEST_F(HealthTest, CorpseIsFlungUpToASideSpinning) {
  MakeHero(1);
  Hit();
  engine::GameObject* corpse = engine::FindObject("PokkoCorpse");
  ASSERT_NE(corpse, nullptr);
  EXPECT_TRUE(engine::SamePosition(corpse->transform().position(), Vec3{4, 3, 0}));
  EXPECT_EQ(corpse->transform().rotation(), 0);
  auto* corpseBody = corpse->GetComponent<engine::RigidBody>();
  ASSERT_NE(corpseBody, nullptr);
  // At the 0.3 left by the death, a 0.02 s frame would bring only 0.006 s of game time, too little
  // for a physics step.
  rt.time.timeScale = 1;
  rt.Frame(0.02f);  // one physics step carries the forces
  const float step = 0.02f, mass = corpseBody->mass();
  const float fall = -engine::Physics().gravity().y * corpseBody->gravityScale() * step;
  // A force held for one step gives force x step / mass, so 500 lifts a body of mass 1 to 10 units
  // per second, less what gravity takes in that step.
  EXPECT_NEAR(corpseBody->velocity().y, 500 * step / mass - fall, 0.05f);
  // The sideways force lies between -300 and 300, which is at most 6 units per second either way
  // at mass 1, so the test accepts either side.
  EXPECT_GE(corpseBody->velocity().x, -300 * step / mass - 1e-3f);
  EXPECT_LT(corpseBody->velocity().x, 300 * step / mass);
  EXPECT_LT(corpseBody->angularVelocity(), 0) << "the torque turns it clockwise";
}

}  // namespace
