// Walkers and bees from their templates: how each attack kills them, turning at walls and ledges, the bee's path.
#include "game/enemies/enemy_ai.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/side_collider.h"
#include "tests/game/enemies/enemy_stage.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::EnemyAI;
using game::WF_Controlls;

class EnemyAITest : public game::testing::EnemyStage {
 protected:
  EnemyAI& Enemy(const std::string& prefab, Vec2 at) { return *Spawn(prefab, at).GetComponent<EnemyAI>(); }
  // Both parts have to be active, so the negation holds as soon as one is off; a test that needs a
  // particular one off checks it by itself.
  static bool Alive(const EnemyAI& e) { return e.killBox->gameObject().activeSelf() && e.killer->activeSelf(); }
};

TEST_F(EnemyAITest, StompPunchAndStoneKillButTheSideOfTheBodyHurtsTheHero) {
  enum class Blow { Stomp, Side, Punch, Stone };
  struct Row {
    const char* name;
    Blow blow;
    bool canGetHit;  // the hero's state when the blow lands
    bool kills;
    int health;      // the hero's hearts afterwards, from 3
  };
  const Row rows[] = {
      {"stomp", Blow::Stomp, true, true, 3},
      {"stomp while hurt", Blow::Stomp, false, true, 3},  // walkers do not ask whether the hero can be hurt
      {"side", Blow::Side, true, false, 2},
      {"punch", Blow::Punch, true, true, 3},
      {"stone", Blow::Stone, true, true, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one runtime, so the last row's objects and the hero's static state are
    // cleared, and a frame runs before new ones are spawned.
    rt.objects.DestroyAll();
    ResetShared();
    Frames(1);
    EnemyAI& walker = Enemy("Walker", {0, 0});
    walker.walkSpeed = 0;  // stands still, so the blow's timing is the test's
    WF_Controlls* hero = nullptr;
    switch (row.blow) {
      case Blow::Stomp:
        // The stage has no gravity, so the fall is given as a velocity; at 6 units/s the hero
        // covers up to 2.4 units in the 0.4 s below, enough to reach the walker.
        hero = &Hero({0, 1.4f});
        body->SetVelocity({0, -6});
        break;
      case Blow::Side: hero = &Hero({-0.9f, 0}); body->SetVelocity({3, 0}); break;
      case Blow::Punch: hero = &Hero({-1.5f, 0}); break;
      case Blow::Stone: hero = &Hero({-5, 0}); break;
    }
    Frames(1);
    // The hero's state goes in after his first frame and before the blow is given or lands.
    WF_Controlls::canGetHit = row.canGetHit;
    if (row.blow == Blow::Punch) hero->PunchButton();
    // Gives the slingshot its one stone. The sounds are cleared after the attack has started, so
    // that the count below covers what follows it.
    WF_Controlls::ammoCount = 1;
    if (row.blow == Blow::Stone) hero->SlingShot();
    sounds->Clear();
    Seconds(0.4f);
    // Without gravity or a brake the hero would drift on through the checks that follow.
    body->SetVelocity({0, 0});

    EXPECT_EQ(!Alive(walker), row.kills);
    EXPECT_EQ(hero->health, row.health);
    EXPECT_EQ(Played("sounds/enemy_die.wav"), row.kills ? 1 : 0);
    EXPECT_EQ(Named("WalkerCorpse") != nullptr, row.kills);
    if (row.kills) {
      EXPECT_FALSE(walker.killer->activeSelf()) << "a dead enemy hurts no one";
      EXPECT_TRUE(walker.poof->activeSelf());
      EXPECT_FALSE(walker.gameObject().GetComponent<engine::SpriteRenderer>()->visible());
      EXPECT_EQ(walker.gameObject().GetComponent<engine::RigidBody>()->bodyType(), engine::BodyType::Static);
      const bool byStone = row.blow == Blow::Stone;
      EXPECT_EQ(Named("StoneHit") != nullptr, byStone) << "the kill box shows the effect of what struck it";
      // A stomp shows the same effect as a punch; only the stone has its own.
      EXPECT_EQ(Named("PunchHit") != nullptr, !byStone);
      const engine::GameObject& enemyObject = walker.gameObject();
      // The id is kept because the walker's reference is no longer valid once it is removed;
      // looking the id up then gives null.
      const engine::ObjectId id = enemyObject.id();
      // The blow landed at some moment within the 0.4 s above. At 1.1 s after its start the walker
      // must still be there however early it died, and at 1.6 s it must be gone however late.
      Seconds(0.7f);
      EXPECT_NE(engine::ResolveObject(id), nullptr);
      Seconds(0.5f);
      EXPECT_EQ(engine::ResolveObject(id), nullptr) << "removed 1.2 s after death";
    }
  }
}

TEST_F(EnemyAITest, AWalkerTurnsAtAWallAndAtALedge) {
  struct Row {
    const char* name;
    float wallAt;      // a wall's left face, or 0 for none
    float groundEnd;   // where the floor ends on the right
  };
  // Both obstacles lie at x 3, so the two rows share the limits below. The wall is 3 high and 3
  // deep and so stands on the floor at y 0.
  const Row rows[] = {{"wall", 3, 20}, {"ledge", 0, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    rt.objects.DestroyAll();
    Frames(1);
    Ground(-20, row.groundEnd, 0);
    if (row.wallAt != 0) Ground(row.wallAt, row.wallAt + 1, 3, 3);
    EnemyAI& walker = Enemy("Walker", {0, 0});
    const float speed = walker.walkSpeed;
    ASSERT_GT(speed, 0);
    float furthest = 0;
    for (int f = 0; f < 250; ++f) {
      Frames(1);
      // There is no gravity to make a walker fall off the ledge, so the furthest x it reached is
      // what would show that it went over.
      furthest = std::max(furthest, walker.transform().position().x);
    }
    EXPECT_LT(furthest, 3.0f) << "never walks into the wall or off the edge";
    EXPECT_GT(furthest, 2.0f) << "walks up to it first";
    EXPECT_LT(walker.walkSpeed, 0) << "walking back";
    EXPECT_FALSE(walker.facingRight);
    EXPECT_LT(walker.transform().localScale().x, 0) << "mirrored, sensors and all";
    // A full unit back from the turning point shows that it really walks away and does not just
    // flip on the spot.
    EXPECT_LT(walker.transform().position().x, furthest - 1);
  }
}

TEST_F(EnemyAITest, ABeeShuttlesBetweenItsPointsTurningAtEach) {
  EnemyAI& bee = Enemy("Bee", {2, 4});
  Frames(1);
  const Vec3 a = bee.point1->transform().position();
  const Vec3 b = bee.point2->transform().position();
  EXPECT_EQ(a, Vec3(2, 4, 0)) << "the path stays where the bee was placed";
  EXPECT_EQ(b, Vec3(7, 4, 0));
  EXPECT_TRUE(bee.facingRight) << "turned at creation and again on point1: facing as placed";

  // The points are 5 units apart. The loop runs for 2.2 legs: there, back, and a little to spare
  // for the turns.
  const float legTime = 5 / bee.walkSpeed;
  bool reachedB = false, backAtA = false, facedLeftOnWayBack = false;
  for (int f = 0; f < static_cast<int>(2.2f * legTime / kStep); ++f) {
    Frames(1);
    const Vec3 p = bee.transform().position();
    EXPECT_EQ(p.y, 4) << "a straight path";
    EXPECT_GE(p.x, 2);
    EXPECT_LE(p.x, 7);
    if (p == b) reachedB = true;
    // Checked only once the bee is a unit away from the end point, so the frame in which it turns
    // does not matter.
    if (reachedB && p.x < 6 && !bee.facingRight) facedLeftOnWayBack = true;
    // The bee starts on this point, so being there counts only after the other end was reached.
    if (reachedB && p == a) backAtA = true;
  }
  EXPECT_TRUE(reachedB) << "lands exactly on the end point";
  EXPECT_TRUE(facedLeftOnWayBack);
  EXPECT_TRUE(backAtA);
}

TEST_F(EnemyAITest, AKillBoxFiresOnceAndOnlyForTheHerosAttacks) {
  struct Row {
    const char* tag;
    bool fires;
  };
  const Row rows[] = {{"PlayHit", true}, {"projectile", true}, {"Player", false}, {"Enemy", false}, {"Ground", false}};
  float x = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    // Nothing is destroyed between rows; 10 units of distance keep one row's toucher away from
    // another row's walker.
    x += 10;
    EnemyAI& walker = Enemy("Walker", {x, 0});
    walker.walkSpeed = 0;
    game::SideCollider& box = *walker.killBox.Get();
    Toucher(row.tag, {x, 0.65f});
    Frames(1);
    EXPECT_EQ(!box.gameObject().activeSelf(), row.fires);
    // The box switches itself off on contact, and the walker acts on the hit by the following
    // frame, so its killer is checked one frame later than the box.
    Frames(1);
    EXPECT_EQ(walker.killer->activeSelf(), !row.fires);
  }
}

}  // namespace
