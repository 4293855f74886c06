// Trigger and collision callbacks: how often and in which order they come, for every kind of mover, and who hears them.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

using engine::BodyType;
using engine::Vec2;

// Records the trigger and collision callbacks that objects receive and checks their number, order
// and listeners. Log makes an object write to the shared journal, Steps advances the world, and
// the tests then read the journal through Count, Lines or entry by entry. Because the journal
// gathers everything, it is cleared just before the part a test wants to judge. The scenes cover
// crossings, pairs that change within one step, child sensors, solid contacts, layer rules and
// crowds of overlapping zones.
class TriggerContactsTest : public PhysicsScene {};

// The first two are driven by a body's velocity, the other two by changing the position each step;
// the last has no body at all.
enum class Mover { DynamicVelocity, KinematicVelocity, KinematicByPosition, StaticByPosition };

TEST_F(TriggerContactsTest, EveryKindOfMoverCrossingReportsEnterStaysExit) {
  struct Case {
    const char* name;
    Mover mover;
    bool moverTrigger;
    bool zoneTrigger;
    bool zoneKinematic;  // the zone has a kinematic body instead of none
  };
  // At least one side of each pair is a trigger, so no row may produce a CollisionEnter.
  const Case cases[] = {
      {"dynamic body through a trigger zone", Mover::DynamicVelocity, false, true, false},
      {"dynamic trigger through solid ground", Mover::DynamicVelocity, true, false, false},
      {"kinematic trigger through solid ground", Mover::KinematicVelocity, true, false, false},
      {"kinematic body moved by position through a trigger zone", Mover::KinematicByPosition, false, true, false},
      {"bodiless trigger moved by position through solid ground", Mover::StaticByPosition, true, false, false},
      {"bodiless trigger moved by position through a kinematic trigger", Mover::StaticByPosition, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    engine::GameObject& zone = Object("zone", {0, 0});
    Box(zone, {1, 1}, c.zoneTrigger);
    if (c.zoneKinematic) Body(zone, BodyType::Kinematic);
    Log(zone);
    engine::GameObject& mover = Object("mover", {-2, 0});
    Circle(mover, 0.25f, c.moverTrigger);
    const Vec2 speed{5, 0};  // 0.1 per step
    if (c.mover == Mover::DynamicVelocity || c.mover == Mover::KinematicVelocity) {
      Body(mover, c.mover == Mover::DynamicVelocity ? BodyType::Dynamic : BodyType::Kinematic).SetVelocity(speed);
    } else {
      if (c.mover == Mover::KinematicByPosition) Body(mover, BodyType::Kinematic);
      // This is the distance the velocity would cover in one step, 5 * 0.02 = 0.1, so all movers
      // follow the same path and share the bounds below.
      mover.AddComponent<Slide>().delta = speed * kStep;
    }
    Log(mover);
    // The step count runs on from case to case, so only differences from this value mean anything.
    const long long start = world.stepCount();
    Steps(45);  // from x = -2 to 2.5: overlapping while |x| < 0.75

    for (const char* listener : {"zone", "mover"}) {
      SCOPED_TRACE(listener);
      const char* other = std::string(listener) == "zone" ? "mover" : "zone";
      EXPECT_EQ(Count(listener, "TriggerEnter", other), 1);
      EXPECT_EQ(Count(listener, "TriggerExit", other), 1);
      EXPECT_EQ(Count(listener, "CollisionEnter", other), 0);
      long long enter = -1, exit = -1, lastStay = -1;
      int stays = 0;
      for (const Heard& h : journal) {
        if (h.listener != listener) continue;
        if (h.event == "TriggerEnter") enter = h.step;
        if (h.event == "TriggerExit") exit = h.step;
        if (h.event == "TriggerStay") {
          EXPECT_GT(h.step, enter) << "a Stay comes only after the Enter, one step later at the earliest";
          EXPECT_EQ(exit, -1) << "no Stay after the Exit";
          if (lastStay >= 0) {
            EXPECT_EQ(h.step, lastStay + 1) << "a Stay every step, none twice";
          }
          lastStay = h.step;
          ++stays;
        }
      }
      // With an Enter at step 13 and an Exit at step 28, for example, steps 14 to 27 give 28 - 13
      // - 1 = 14 Stays.
      EXPECT_EQ(stays, exit - enter - 1) << "every step between Enter and Exit has its Stay";
      // 15 positions overlap (x = -0.7 ... 0.7); Box2D's own contacts lag one step behind positions.
      EXPECT_GE(enter - start, 13);
      // The zone's half width 0.5 and the radius 0.25 make contact begin at a distance of 0.75.
      // The first position inside is x = -0.7, reached after 13 steps of 0.1 from -2; the bounds
      // leave room for the lag.
      EXPECT_LE(enter - start, 15);
      EXPECT_GE(stays, 13);
      EXPECT_LE(stays, 15);
    }
    engine::Destroy(&zone);
    engine::Destroy(&mover);
    // The next case reuses the same names and places, so the old pair has to be gone from the
    // world before it starts.
    Steps(1);
  }
}

TEST_F(TriggerContactsTest, EnterComesBeforeStayAndStayBeforeExitWithinOneStep) {
  // Three pairs change at once: one starts, one goes on, one ends.
  engine::GameObject& hero = Object("hero", {0, 0});
  Body(hero, BodyType::Dynamic);
  Circle(hero, 0.25f);
  Log(hero);
  engine::GameObject& staying = Object("staying", {0, 0});
  Box(staying, {1, 1}, true);
  engine::GameObject& leaving = Object("leaving", {0.2f, 0});
  Box(leaving, {1, 1}, true);
  // These steps get the Enters of the first two pairs over with, so that in the judged step one
  // can report a Stay and the other an Exit.
  Steps(2);
  engine::GameObject& arriving = Object("arriving", {-0.2f, 0});
  Box(arriving, {1, 1}, true);
  leaving.transform().SetPosition(Vec2{10, 0});
  // Clearing after the scene has changed leaves only the callbacks of the single step below. Only
  // the hero is logged, so the list shows one listener's order.
  journal.clear();
  Steps(1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"hero TriggerEnter arriving", "hero TriggerStay staying",
                                               "hero TriggerExit leaving"}));
}

TEST_F(TriggerContactsTest, ChildSensorReportsToItselfAndToItsBodysObject) {
  engine::GameObject& hero = Object("hero", {0, 0});
  Body(hero, BodyType::Dynamic);
  Box(hero, {1, 1});
  Log(hero);
  engine::GameObject& feet = Object("feet", {0, -0.5f}, &hero);
  Box(feet, {0.5f, 0.2f}, true);
  Log(feet);
  engine::GameObject& coin = Object("coin", {0, -0.65f});
  // The coin's top is at -0.65 + 0.08 = -0.57. The feet reach down to -0.6 and the hero's box only
  // to -0.5, so the coin overlaps the feet alone.
  Circle(coin, 0.08f, true);  // reaches the feet, not the body
  Log(coin);
  Steps(2);
  EXPECT_EQ(Count("feet", "TriggerEnter", "coin"), 1);
  EXPECT_EQ(Count("hero", "TriggerEnter", "coin"), 1) << "the body's object hears its child sensor";
  EXPECT_EQ(Count("coin", "TriggerEnter", "feet"), 1) << "the coin meets the feet, not the body";
  EXPECT_EQ(Count("coin", "TriggerEnter", "hero"), 0);
  EXPECT_EQ(feet.GetComponent<engine::BoxCollider>()->attachedRigidBody(), hero.GetComponent<engine::RigidBody>());

  journal.clear();
  // No step follows, so the Exits have to be delivered during this call.
  feet.SetActive(false);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"hero TriggerExit coin", "coin TriggerExit feet"}))
      << "the switched-off sensor's own object hears nothing, its body's object does";
}

TEST_F(TriggerContactsTest, CollisionsReportEnterAndExitButNoTrigger) {
  engine::GameObject& ground = Object("ground", {0, 0});
  Box(ground, {10, 1});
  Log(ground);
  engine::GameObject& crate = Object("crate", {0, 1.5f});
  Box(crate, {1, 1});
  Body(crate, BodyType::Dynamic, 1);
  Log(crate);
  Steps(60);
  // Comparing the whole list also shows that resting for many steps repeats no Enter and adds no
  // trigger event.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ground CollisionEnter crate", "crate CollisionEnter ground"}));
  EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f) << "resting on the ground";
  journal.clear();
  crate.GetComponent<engine::RigidBody>()->SetVelocity({0, 8});
  // A crate that touched the ground again within these steps would add another Enter to the list.
  Steps(10);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ground CollisionExit crate", "crate CollisionExit ground"}));
}

TEST_F(TriggerContactsTest, LayersThatDoNotCollideMakeNoContacts) {
  const int player = rt.layers.NameToLayer("Player"), enemy = rt.layers.NameToLayer("Enemy");
  EXPECT_TRUE(world.LayersCollide(player, enemy));
  // The pair is switched off in one order and read back in the other.
  world.SetLayersCollide(player, enemy, false);
  EXPECT_FALSE(world.LayersCollide(enemy, player)) << "both ways";
  engine::GameObject& sensor = Object("sensor", {0, 0});
  sensor.SetLayer(enemy);
  Box(sensor, {1, 1}, true);
  Log(sensor);
  engine::GameObject& hero = Object("hero", {0, 0});
  hero.SetLayer(player);
  Body(hero, BodyType::Dynamic);
  Circle(hero, 0.25f);
  // The hero meets the sensor with a dynamic body, the stone without any body on either side, so
  // the layer rule is checked for both kinds of pair.
  engine::GameObject& stone = Object("stone", {0.1f, 0});  // bodiless, moved into the sensor's reach
  stone.SetLayer(player);
  Circle(stone, 0.1f, true);
  Steps(3);
  EXPECT_TRUE(journal.empty());
  // Nothing moves here: overlaps that already exist must start reporting once their layers may
  // meet.
  world.SetLayersCollide(player, enemy, true);
  Steps(2);
  EXPECT_EQ(Count("sensor", "TriggerEnter", "hero"), 1);
  EXPECT_EQ(Count("sensor", "TriggerEnter", "stone"), 1);
  hero.SetLayer(rt.layers.NameToLayer("Box"));  // a layer change is seen at the next step
  // The hero still overlaps the sensor, so its Exit comes from the layer rule alone, while the
  // stone keeps its layer and its contact.
  world.SetLayersCollide(rt.layers.NameToLayer("Box"), enemy, false);
  Steps(2);
  EXPECT_EQ(Count("sensor", "TriggerExit", "hero"), 1);
  EXPECT_EQ(Count("sensor", "TriggerExit", "stone"), 0);
}

// Keeps its Stay hook out of sight of the engine, as a game class with private hooks does.
class PrivateStayCounter : public engine::Behaviour {
 public:
  int stays = 0;

 private:
  // Access is checked on the type a call is made through, so a call through the base class can
  // still reach this private override.
  void OnTriggerStay(const engine::Collision&) override { ++stays; }
};

// Zones that overlap each other by the hundred and hear nothing cost no Stay pass; whoever listens among them
// still hears every Stay, on its own object or on its body's, with the hook public or private.
TEST_F(TriggerContactsTest, ListenersAmongManySilentZonesHearTheirStays) {
  // Centres run from x = 0 to 2.99 and each zone is 4 wide, so even the first and the last
  // overlap.
  for (int i = 0; i < 300; ++i) Box(Object("zone", {0.01f * i, 0}), {4, 4}, true);
  engine::GameObject& pond = Object("pond", {0, 0});
  Box(pond, {4, 4}, true);
  Log(pond);
  engine::GameObject& hero = Object("hero", {0.5f, 0});
  Body(hero, BodyType::Dynamic);
  Box(hero, {0.8f, 0.8f});
  auto& secret = hero.AddComponent<PrivateStayCounter>();
  engine::GameObject& feet = Object("feet", {0.5f, -0.5f}, &hero);
  Box(feet, {0.5f, 0.2f}, true);
  // Six steps leave at least four for Stays after the Enter and a step of lag.
  Steps(6);
  EXPECT_GE(Count("pond", "TriggerStay", "hero"), 4);
  EXPECT_GE(Count("pond", "TriggerStay", "feet"), 4) << "the feet report to the hero's body object too";
  // The counter hears the Stays of the box and of the feet. Zone i begins at 0.01 * i - 2, so the
  // box, ending at x = 0.9, meets about 290 zones and the feet, ending at 0.75, about 275.
  // Together that is well above 301 a step.
  EXPECT_GE(secret.stays, 4 * 301) << "a private hook counts as listening";
}

}  // namespace
}  // namespace physics_test
