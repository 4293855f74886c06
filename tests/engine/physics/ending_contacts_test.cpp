// Contacts that end because a collider goes away: switched off, deactivated, destroyed, or changed from inside a
// callback. Exits come at once and once; nothing is reported for what no longer takes part.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

using engine::BodyType;

// Brings two colliders into contact, ends or changes that contact in different ways, and compares
// the journal with the exact lines expected. The ContactLog components write the journal, and a
// test clears it once the Enter is confirmed or filters it afterwards, so that only the ending is
// compared. Objects are kept by id where they may be destroyed, because a reference would then
// dangle while an id can still be looked up. DestroyAll closes each case, since later cases reuse
// the same names and places.
class EndingContactsTest : public PhysicsScene {
 protected:
  // A dynamic circle inside a static zone (trigger or solid), both listening.
  std::pair<engine::ObjectId, engine::ObjectId> Overlapping(bool trigger) {
    engine::GameObject& zone = Object("zone", {0, 0});
    Box(zone, {1, 1}, trigger);
    Log(zone);
    // Zone half height 0.5 plus radius 0.25 is 0.75, so 0.74 starts the solid pair 0.01 deep and
    // in contact. Gravity keeps it pressed on; the trigger pair has none and so stays inside.
    engine::GameObject& mover = Object("mover", {0, trigger ? 0.0f : 0.74f});  // solid: resting on top
    Body(mover, BodyType::Dynamic, trigger ? 0.0f : 1.0f);
    Circle(mover, 0.25f);
    Log(mover);
    Steps(3);
    return {zone.id(), mover.id()};
  }
  void DestroyAll(std::initializer_list<engine::ObjectId> ids) {
    // An id whose object is already gone finds nothing and is skipped, so cases may pass objects
    // they have destroyed themselves.
    for (engine::ObjectId id : ids)
      if (engine::GameObject* go = rt.objects.Get(id)) engine::Destroy(go);
    Steps(1);
    // Cleared after the step, because destroying the objects may itself write exits that belong to
    // no case.
    journal.clear();
  }
};

TEST_F(EndingContactsTest, AColliderThatGoesAwayEndsItsContactsAtOnce) {
  struct Case {
    const char* name;
    bool trigger;
    std::function<void(engine::GameObject& mover)> end;
    bool moverHearsIt;  // its own object is still active
  };
  auto disable = [](engine::GameObject& m) { m.GetComponent<engine::CircleCollider>()->SetEnabled(false); };
  auto deactivate = [](engine::GameObject& m) { m.SetActive(false); };
  // Destroy alone waits for the end of the frame; flushing here lets the exit be checked without
  // running a step.
  auto destroy = [this](engine::GameObject& m) {
    engine::Destroy(&m);
    rt.objects.FlushDestroyed();  // what the end of the frame does
  };
  const Case cases[] = {
      {"trigger, collider switched off", true, disable, true},
      {"trigger, object deactivated", true, deactivate, false},
      {"trigger, object destroyed", true, destroy, false},
      {"collision, collider switched off", false, disable, true},
      {"collision, object deactivated", false, deactivate, false},
      {"collision, object destroyed", false, destroy, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [zone, mover] = Overlapping(c.trigger);
    const std::string kind = c.trigger ? "Trigger" : "Collision";
    // Three steps have passed, so a count of 1 also shows that Enter is not repeated while the
    // contact lasts.
    ASSERT_EQ(Count("zone", kind + "Enter", "mover"), 1);
    journal.clear();
    c.end(*rt.objects.Get(mover));
    // Order matters in this comparison: the zone's line comes first, then the mover's if its
    // object is still active.
    std::vector<std::string> expected{"zone " + kind + "Exit mover"};
    if (c.moverHearsIt) expected.push_back("mover " + kind + "Exit zone");
    EXPECT_EQ(Lines(), expected) << "reported at once, not at the next step";
    journal.clear();
    Steps(5);
    EXPECT_TRUE(journal.empty()) << "nothing more about a collider that is gone";
    DestroyAll({zone, mover});
  }
}

TEST_F(EndingContactsTest, ASwitchedOffColliderMakesNoContactsUntilSwitchedOn) {
  engine::GameObject& zone = Object("zone", {0, 0});
  auto& box = Box(zone, {1, 1}, true);
  // Switched off before the first step, so the world never gets a chance to report the overlap.
  box.SetEnabled(false);
  Log(zone);
  engine::GameObject& mover = Object("mover", {0, 0});
  Body(mover, BodyType::Dynamic);
  Circle(mover, 0.25f);
  Steps(5);
  EXPECT_TRUE(journal.empty());
  // The point lies inside both shapes, so finding the mover shows that the zone's box was left
  // out.
  EXPECT_EQ(world.OverlapCircle({0, 0}, 0.1f, engine::LayerMask::All())->gameObject().name(), "mover")
      << "queries do not see it either";
  box.SetEnabled(true);
  // Neither object has moved since; switching the collider on is enough for an Enter at the next
  // step. The mover has no ContactLog, hence the single line.
  Steps(1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"zone TriggerEnter mover"}));
}

TEST_F(EndingContactsTest, ChangesFromInsideACallbackApplyAfterTheStep) {
  struct Case {
    const char* name;
    bool trigger;
    std::function<void(engine::GameObject& mover)> act;
    std::vector<std::string> after;  // what the zone hears over the next steps
  };
  auto makeStatic = [](engine::GameObject& m) { m.GetComponent<engine::RigidBody>()->SetBodyType(BodyType::Static); };
  auto makeKinematic = [](engine::GameObject& m) {
    m.GetComponent<engine::RigidBody>()->SetBodyType(BodyType::Kinematic);
  };
  auto switchOff = [](engine::GameObject& m) { m.GetComponent<engine::CircleCollider>()->SetEnabled(false); };
  auto deactivate = [](engine::GameObject& m) { m.SetActive(false); };
  auto destroy = [](engine::GameObject& m) { engine::Destroy(&m); };
  const Case cases[] = {
      // A trigger overlap carries on when the body stops being dynamic: the world reports such pairs itself.
      {"trigger, body made static", true, makeStatic, {"zone TriggerStay mover", "zone TriggerStay mover"}},
      {"trigger, body made kinematic", true, makeKinematic, {"zone TriggerStay mover", "zone TriggerStay mover"}},
      // Two bodies that are not dynamic never collide.
      {"collision, body made static", false, makeStatic, {"zone CollisionExit mover"}},
      {"trigger, collider switched off", true, switchOff, {"zone TriggerExit mover"}},
      {"trigger, object deactivated", true, deactivate, {"zone TriggerExit mover"}},
      {"trigger, object destroyed", true, destroy, {"zone TriggerExit mover"}},
      {"collision, object destroyed", false, destroy, {"zone CollisionExit mover"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& zone = Object("zone", {0, 0});
    Box(zone, {1, 1}, c.trigger);
    Log(zone);
    // The trigger mover starts inside the zone, whose top is at 0.5. The solid one has its lower
    // edge at 1.25 and falls 0.75 units first, about 20 steps, within the limit of 40 below.
    engine::GameObject& mover = Object("mover", {0, c.trigger ? 0.3f : 1.5f});
    Body(mover, BodyType::Dynamic, 1);  // falls into the zone, or onto it
    Circle(mover, 0.25f);
    const engine::ObjectId moverId = mover.id();
    bool acted = false;
    // The lambda holds this iteration's locals by reference, so the mover has to be destroyed
    // before the iteration ends; DestroyAll sees to that.
    Log(mover).react = [&](const std::string& event, const engine::Collision&) {
      // Only the first Enter acts. Later callbacks, such as the Stays, must not apply the change
      // again.
      if (acted || event.find("Enter") == std::string::npos) return;
      acted = true;
      c.act(*rt.objects.Get(moverId));
    };
    for (int i = 0; i < 40 && !acted; ++i) Steps(1);
    ASSERT_TRUE(acted);
    // Two further steps account for the two Stay lines in the rows where the overlap carries on.
    Steps(2);
    std::vector<std::string> zoneHeard;
    // The journal was not cleared, so it still holds the Enter that set off the change; only what
    // followed it is compared.
    for (const Heard& h : journal)
      if (h.listener == "zone" && h.event.find("Enter") == std::string::npos)
        zoneHeard.push_back(h.listener + " " + h.event + " " + h.other);
    EXPECT_EQ(zoneHeard, c.after);
    // Null in the rows that destroy the mover. In the others the changed body must also behave as
    // its new type.
    if (engine::GameObject* m = rt.objects.Get(moverId)) {
      auto* rb = m->GetComponent<engine::RigidBody>();
      const engine::Vec2 at = m->transform().position().xy(), v = rb->velocity();
      Steps(5);
      if (rb->bodyType() == BodyType::Static) {
        EXPECT_EQ(m->transform().position().xy(), at) << "a static body stays";
      } else if (rb->bodyType() == BodyType::Kinematic) {
        EXPECT_EQ(rb->velocity(), v) << "no gravity on a kinematic body";
      }
    }
    DestroyAll({zone.id(), moverId});
  }
}

TEST_F(EndingContactsTest, DestroyingDuringContactEndsItOnceForWhoRemains) {
  struct Case {
    const char* name;
    std::vector<const char*> doomed;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"the coin", {"coin"}, {"hero TriggerExit coin"}},
      {"the hero", {"hero"}, {"coin TriggerExit hero"}},
      {"both at once", {"coin", "hero"}, {}},
      {"the hero's parent body with it", {"rider"}, {"coin TriggerExit hero"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& rider = Object("rider", {0, 0});
    Body(rider, BodyType::Dynamic);
    // The hero has a collider but no body of its own, so it takes part through the rider's, and
    // destroying the rider takes the hero along.
    engine::GameObject& hero = Object("hero", {0, 0}, &rider);
    Circle(hero, 0.25f);
    Log(hero);
    engine::GameObject& coin = Object("coin", {0, 0});
    Circle(coin, 0.2f, true);
    Log(coin);
    const engine::ObjectId coinId = coin.id(), riderId = rider.id();
    Steps(2);
    ASSERT_EQ(Count("coin", "TriggerEnter", "hero"), 1);
    journal.clear();
    // Find goes by name, so a hero or coin left over from an earlier case could be destroyed in
    // place of this one.
    for (const char* name : c.doomed) engine::Destroy(rt.objects.Find(name));
    Steps(1);  // its step still has the Stays; the objects go at the end of the frame
    std::erase_if(journal, [](const Heard& h) { return h.event == "TriggerStay"; });
    // With both doomed nobody remains to hear an exit, so the expected list is empty.
    EXPECT_EQ(Lines(), c.heard);
    journal.clear();
    Steps(3);
    EXPECT_TRUE(journal.empty());
    DestroyAll({coinId, riderId});
  }
}

}  // namespace
}  // namespace physics_test
