// The Animator on a running game: conditions, any-state transitions, exit times, triggers that wait to be
// consumed, undeclared parameters, frames, clip tracks (sprite, children, components, colour, motion), events,
// time scale and restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/content/type_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/render/animator.h"
#include "engine/render/animator_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/frame_limit.h"

namespace {

using engine::Animator;
using engine::AnimatorController;

// One frame of game time: half a sprite frame at the clips' 10 fps, so two steps show the next
// sprite. The frame that enters a state leaves its time at 0, so n frames from entry put stateTime
// at (n - 1) * kStep.
constexpr float kStep = 0.05f;

// A component for events and "enabled" tracks to reach.
struct Probe : engine::Behaviour {
  // Counts calls to either method, so a test can tell how many events fired without knowing which.
  int calls = 0;
  float lastArg = 0;
  void Ping() { ++calls; }
  void Take(float v) { lastArg = v; ++calls; }
  // The names given here are the ones a clip's events use in "method"; an event naming anything
  // else on this component finds nothing to call.
  static void Describe(engine::TypeBuilder<Probe>& t) { t.Method("Ping", &Probe::Ping).Method("Take", &Probe::Take); }
};

// Each test gets a fresh runtime and builds its controllers from JSON text through Make, sets
// parameters, advances with Frames and then reads the animator or the last object's renderer.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : rt(POKKO_TEST_SOURCE_DIR "/content") {
    // "AnimatorProbe" is the type name that an "enabled" track gives in its "component" field; it
    // differs from the C++ name, so the JSON must use this one.
    engine::TypeRegistry::Global().Register<Probe>("AnimatorProbe");
    rt.AddSystem(std::make_unique<engine::AnimatorSystem>());
  }

  // An object with a sprite and an animator playing `json`; the controller is kept by the fixture.
  Animator& Make(const std::string& json, const std::string& name = "thing") {
    // The text comes from the test, while sheets such as sprites/hero.json are looked up in the
    // shipped content folder given to the runtime.
    controllers.push_back(AnimatorController::Parse(rt.assets, "animators/test.json", json));
    engine::GameObject& go = rt.objects.Create(name);
    // Each call replaces the fixture's pointer, so Shown() reports only the object made last.
    renderer = &go.AddComponent<engine::SpriteRenderer>();
    Animator& a = go.AddComponent<Animator>();
    // The animator gets a plain pointer. Holding the controllers by unique_ptr keeps that address
    // valid when the vector grows in a later call.
    a.controller = controllers.back().get();
    return a;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kStep);
  }
  // Needs an earlier Make, since the renderer pointer starts out null. A renderer without a sprite
  // gives "(none)", which turns a missing sprite into a readable mismatch.
  std::string Shown() const { return renderer->sprite ? renderer->sprite->frameName : "(none)"; }

  // Declared before the runtime so that it already captures while the runtime is built and is
  // destroyed after it.
  engine::LogCapture log;
  engine::Runtime rt;
  std::vector<std::unique_ptr<AnimatorController>> controllers;
  engine::SpriteRenderer* renderer = nullptr;
};

// Each row builds its own two-state controller and allows one frame for the move from idle to
// moved.
TEST_F(AnimatorTest, ConditionsDecideTransitions) {
  struct Case {
    const char* condition;
    std::function<void(Animator&)> set;
    bool moves;
  };
  // A condition without a mode tests for equality, and a parameter without a default starts at
  // false or 0, which the rows that set nothing rely on. Greater and less are strict. The row that
  // sets 0.1f against 0.1 also needs the comparison made in float: widened to double, 0.1f is
  // slightly above 0.1 and the state would move.
  const Case cases[] = {
      {R"({"parameter":"Ground","value":true})", [](Animator& a) { a.SetBool("Ground", true); }, true},
      {R"({"parameter":"Ground","value":true})", [](Animator& a) { a.SetBool("Ground", false); }, false},
      {R"({"parameter":"Ground","mode":"notEqual","value":true})", [](Animator&) {}, true},
      {R"({"parameter":"Flip","mode":"greater","value":0})", [](Animator& a) { a.SetInt("Flip", 1); }, true},
      {R"({"parameter":"Flip","mode":"greater","value":0})", [](Animator&) {}, false},
      {R"({"parameter":"Flip","mode":"less","value":0})", [](Animator& a) { a.SetInt("Flip", -1); }, true},
      {R"({"parameter":"Flip","mode":"equals","value":2})", [](Animator& a) { a.SetInt("Flip", 2); }, true},
      {R"({"parameter":"Flip","mode":"equals","value":2})", [](Animator& a) { a.SetInt("Flip", 3); }, false},
      {R"({"parameter":"Flip","mode":"notEqual","value":2})", [](Animator& a) { a.SetInt("Flip", 2); }, false},
      {R"({"parameter":"Speed","mode":"greater","value":0.1})", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, true},
      {R"({"parameter":"Speed","mode":"greater","value":0.1})", [](Animator& a) { a.SetFloat("Speed", 0.1f); }, false},
      {R"({"parameter":"Speed","mode":"less","value":0.1})", [](Animator& a) { a.SetFloat("Speed", 0.05f); }, true},
      {R"({"parameter":"Speed","mode":"less","value":0.1})", [](Animator& a) { a.SetFloat("Speed", 0.2f); }, false},
      {R"({"parameter":"Speed","mode":"equals","value":3})", [](Animator& a) { a.SetFloat("Speed", 3); }, true},
      {R"({"parameter":"Speed","mode":"notEqual","value":0})", [](Animator& a) { a.SetFloat("Speed", 1); }, true},
      {R"({"parameter":"Ground","value":true},{"parameter":"Flip","mode":"equals","value":1})",
       [](Animator& a) { a.SetBool("Ground", true); }, false},  // every condition must hold
      {R"({"parameter":"Ground","value":true},{"parameter":"Flip","mode":"equals","value":1})",
       [](Animator& a) {
         a.SetBool("Ground", true);
         a.SetInt("Flip", 1);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    // The row's text is pasted between the brackets of the conditions array, so one row may carry
    // several conditions separated by commas.
    Animator& a = Make(std::string(R"({"parameters":[{"name":"Ground","type":"bool"},{"name":"Flip","type":"int"},
        {"name":"Speed","type":"float"}], "states":[{"name":"idle"},{"name":"moved"}],
        "transitions":[{"from":"idle","to":"moved","conditions":[)") + c.condition + "]}]}");
    // Set before the animator has run a single frame: the first frame must keep these values, not
    // put the defaults back over them.
    c.set(a);
    Frames(1);
    EXPECT_EQ(a.currentStateName(), c.moves ? "moved" : "idle");
  }
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndMayBeKeptFromRestarting) {
  // The transition out of idle is listed ahead of the any-state ones, so the order of the list
  // cannot explain why hurt wins.
  Animator& a = Make(R"({
    "parameters":[{"name":"hurt","type":"trigger"},{"name":"Dead","type":"bool"},{"name":"go","type":"bool"}],
    "states":[{"name":"idle"},{"name":"run"},{"name":"hurt"},{"name":"dead"}],
    "transitions":[
      {"from":"idle","to":"run","conditions":[{"parameter":"go","value":true}]},
      {"from":"AnyState","to":"hurt","conditions":[{"parameter":"hurt"}]},
      {"from":"AnyState","to":"dead","canTransitionToSelf":false,"conditions":[{"parameter":"Dead","value":true}]}]})");
  a.SetBool("go", true);
  a.SetTrigger("hurt");  // both hold: the any-state transition wins
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "hurt");

  a.SetTrigger("hurt");  // restarts the state it is in
  // The first of these frames restarts hurt at 0 and the other two bring it to 0.1 s, so the 0
  // read after the next trigger can only come from another restart.
  Frames(3);
  a.SetTrigger("hurt");
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "hurt");
  EXPECT_FLOAT_EQ(a.stateTime(), 0);

  a.SetBool("Dead", true);
  Frames(4);  // the bool still holds, but the state does not start over every frame
  EXPECT_EQ(a.currentStateName(), "dead");
  // Four frames: one to enter at 0, three to advance. If the transition could restart its own
  // state, the time would be 0 here.
  EXPECT_NEAR(a.stateTime(), 3 * kStep, 1e-5);
}

TEST_F(AnimatorTest, ExitTimes) {
  // "punch" is 4 frames at 10 fps (0.4 s) and plays once; "blink" loops over 1 s and may leave at its middle.
  Animator& a = Make(R"({
    "parameters":[{"name":"punch","type":"trigger"},{"name":"calm","type":"bool"}],
    "states":[{"name":"idle"},
      {"name":"punch","clip":{"sheet":"sprites/hero.json","frames":["punch_0","punch_1","punch_2","punch_1"],
                              "fps":10,"loop":false}},
      {"name":"blink","clip":{"length":1}}],
    "transitions":[
      {"from":"idle","to":"punch","conditions":[{"parameter":"punch"}]},
      {"from":"punch","to":"blink","hasExitTime":true,"exitTime":1},
      {"from":"blink","to":"idle","hasExitTime":true,"exitTime":0.5,"conditions":[{"parameter":"calm","value":true}]}]})");
  a.SetTrigger("punch");
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "punch");
  Frames(7);  // 0.35 s in
  EXPECT_EQ(a.currentStateName(), "punch");
  // 0.35 s of a 0.4 s clip is 0.875; at 10 fps that is sprite position 3.5, so index 3, the fourth
  // entry in the list.
  EXPECT_NEAR(a.normalizedTime(), 0.875, 1e-4);
  EXPECT_EQ(Shown(), "punch_1");  // the last frame
  // This transition has no conditions: reaching exit time 1, one full play, is enough. The same
  // frame enters blink at time 0.
  Frames(1);  // 0.4 s: played once
  EXPECT_EQ(a.currentStateName(), "blink");

  // The condition comes true just after the middle of a round: the animator waits for the next round's middle.
  Frames(11);  // 0.55 s into blink
  a.SetBool("calm", true);
  // 0.55 s plus 18 steps of 0.05 s is 1.45 s. The exit point at 0.5 s went by while calm was still
  // false, and the next one is at 1.5 s.
  Frames(18);  // 1.45 s
  EXPECT_EQ(a.currentStateName(), "blink");
  Frames(1);  // 1.5 s
  EXPECT_EQ(a.currentStateName(), "idle");
}

TEST_F(AnimatorTest, TriggersWaitUntilATransitionConsumesThem) {
  Animator& a = Make(R"({
    "parameters":[{"name":"pop","type":"trigger"},{"name":"ready","type":"bool"}],
    "states":[{"name":"wait"},{"name":"armed"},{"name":"popped"},{"name":"gone"}],
    "transitions":[
      {"from":"wait","to":"armed","conditions":[{"parameter":"ready","value":true}]},
      {"from":"armed","to":"popped","conditions":[{"parameter":"pop"}]},
      {"from":"popped","to":"gone","conditions":[{"parameter":"pop"}]}]})");
  a.SetTrigger("pop");  // nothing in "wait" tests it
  Frames(5);
  EXPECT_EQ(a.currentStateName(), "wait");
  EXPECT_TRUE(a.GetTrigger("pop"));

  a.SetBool("ready", true);
  Frames(1);
  // The trigger is already pending and armed tests it, yet the state is armed and not popped: an
  // animator takes one transition a frame.
  EXPECT_EQ(a.currentStateName(), "armed");
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "popped");  // taken once...
  EXPECT_FALSE(a.GetTrigger("pop"));
  // The way from popped to gone tests the same trigger, so staying here shows that the earlier
  // transition used it up.
  Frames(5);
  EXPECT_EQ(a.currentStateName(), "popped");  // ...and not again

  a.SetTrigger("pop");
  // Withdraws the trigger before a frame can see it; left set, it would move popped to gone.
  a.ResetTrigger("pop");
  Frames(2);
  EXPECT_EQ(a.currentStateName(), "popped");
}

TEST_F(AnimatorTest, UndeclaredParametersLogOncePerNameAndChangeNothing) {
  Animator& a = Make(R"({"parameters":[{"name":"Flip","type":"int","default":2}],
    "states":[{"name":"idle"},{"name":"other"}],
    "transitions":[{"from":"idle","to":"other","conditions":[{"parameter":"Flip","mode":"equals","value":7}]}]})",
                     "Wendlefox");
  // Drops whatever the setup logged, so that the line count below covers only the calls that
  // follow.
  log.Clear();
  a.SetBool("Jump", true);
  a.SetBool("Jump", false);
  a.SetTrigger("Jump");
  // 7 is the value the transition waits for. Had the float been stored in the int parameter, the
  // state would change, so both the value 2 and the idle state show that it was dropped.
  a.SetFloat("Flip", 7);  // declared, but as an int
  a.SetFloat("Flip", 7);
  Frames(2);
  // Five wrong calls give two lines: one for Jump, although it was set both as a bool and as a
  // trigger, and one for Flip.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("Wendlefox"));
  EXPECT_TRUE(log.Contains("\"Jump\""));
  EXPECT_TRUE(log.Contains("\"Flip\" is declared as int, not float"));
  EXPECT_EQ(a.GetInt("Flip"), 2);
  EXPECT_EQ(a.currentStateName(), "idle");
}

TEST_F(AnimatorTest, FramesFollowTheClock) {
  Animator& a = Make(R"({"parameters":[],"states":[
    {"name":"run","clip":{"sheet":"sprites/hero.json","frames":["run_0","run_1","run_2"],"fps":10}}]})");
  struct Case {
    // Frames to run on top of the earlier rows: the running totals 1, 2, 3, 5 and 7 put the state
    // at 0, 0.05, 0.1, 0.2 and 0.3 s.
    int frames;
    const char* shown;
  };
  // First frame shows the start; each step is 0.05 s, half a sprite frame.
  const Case cases[] = {{1, "run_0"}, {1, "run_0"}, {1, "run_1"}, {2, "run_2"}, {2, "run_0"}};
  for (const Case& c : cases) {
    Frames(c.frames);
    EXPECT_EQ(Shown(), c.shown) << "at " << a.stateTime();
  }

  rt.time.timeScale = 0;  // pause: held
  Frames(10);
  EXPECT_EQ(Shown(), "run_0");
  // The sprite has wrapped round to run_0, but the state's time keeps counting past the 0.3 s clip
  // and does not return to 0.
  EXPECT_NEAR(a.stateTime(), 0.3, 1e-4);
  a.useUnscaledTime = true;  // a menu animation moves on while paused
  Frames(2);
  EXPECT_NEAR(a.stateTime(), 0.4, 1e-4);
  rt.time.timeScale = 0.5f;
  a.useUnscaledTime = false;
  // Each frame adds 0.05 * 0.5 * 2 = 0.05 s, so two frames go from 0.4 to 0.5 s.
  a.speed = 2;  // half the time at twice the speed
  Frames(2);
  EXPECT_NEAR(a.stateTime(), 0.5, 1e-4);
}

TEST_F(AnimatorTest, ClipTracksShowHideSwitchAndTint) {
  // A target is a path of child names below the animator's object; a track without one acts on
  // that object itself. Values between keys are blended, unless the track asks for "step", which
  // holds the earlier key until the next is reached.
  Animator& a = Make(R"({"parameters":[],"states":[{"name":"pop","clip":{"loop":false,"tracks":[
      {"property":"visible","keys":[[0,true],[0.2,false]]},
      {"property":"active","target":"Body/Poof","keys":[[0,false],[0.1,true]]},
      {"property":"enabled","target":"Body","component":"AnimatorProbe","keys":[[0,true],[0.3,false]]},
      {"property":"color","keys":[[0,[1,1,1,1]],[0.2,[1,0,0,0]]]},
      {"property":"position","target":"Body","keys":[[0,[0,0]],[0.4,[0,2]]]},
      {"property":"scale","interpolation":"step","keys":[[0,[1,1]],[0.3,[2,3]]]}]}}]})");
  engine::GameObject& body = rt.objects.Create("Body");
  engine::GameObject& poof = rt.objects.Create("Poof");
  rt.objects.SetParent(body, &a.gameObject());
  rt.objects.SetParent(poof, &body);
  Probe& probe = body.AddComponent<Probe>();
  // The x and z values differ from anything the keys write, which makes an overwritten z visible.
  body.transform().SetLocalPosition({5, 0, 3});

  struct Case {
    float at;
    bool visible, poofActive, probeEnabled;
    float red, green, alpha, bodyY, scaleY;
  };
  // At 0.1 s the colour is halfway between its keys, so green and alpha are 0.5, and the body is a
  // quarter of the way to 2, so 0.5. At 0.3 s the body is at 1.5, while the stepped scale jumps
  // from 1 straight to 3.
  const Case cases[] = {
      {0.0f, true, false, true, 1, 1, 1, 0, 1},
      {0.1f, true, true, true, 1, 0.5f, 0.5f, 0.5f, 1},
      {0.2f, false, true, true, 1, 0, 0, 1, 1},
      {0.3f, false, true, false, 1, 0, 0, 1.5f, 3},
      {0.5f, false, true, false, 1, 0, 0, 2, 3},  // past the end: held
  };
  // Enters the state at time 0, where the first row is checked without a further frame.
  Frames(1);
  for (const Case& c : cases) {
    // Runs until the state's own time reaches the row. The small tolerance keeps a float sum that
    // lands just under the mark from costing an extra frame, and the limit ends the test if the
    // time stops advancing.
    for (int f = 0; a.stateTime() < c.at - 1e-4f; ++f) {
      ASSERT_LT(f, test_support::FrameLimit(c.at)) << "the state's time stood still before " << c.at << " s";
      Frames(1);
    }
    SCOPED_TRACE(c.at);
    EXPECT_EQ(renderer->enabled(), c.visible);
    EXPECT_EQ(poof.activeSelf(), c.poofActive);
    EXPECT_EQ(probe.enabled(), c.probeEnabled);
    EXPECT_NEAR(renderer->color.r, c.red, 1e-4);
    EXPECT_NEAR(renderer->color.g, c.green, 1e-4);
    EXPECT_NEAR(renderer->color.a, c.alpha, 1e-4);
    EXPECT_NEAR(body.transform().localPosition().y, c.bodyY, 1e-4);
    EXPECT_FLOAT_EQ(body.transform().localPosition().z, 3);  // x, y keys leave z alone
    EXPECT_NEAR(a.transform().localScale().y, c.scaleY, 1e-4);
  }

  // Once a track has written its last value it leaves the thing to game code.
  renderer->SetVisible(true);
  renderer->color = engine::Color::White();
  // The latest key is at 0.4 s and the state is past it, so a track that still wrote would hide
  // the renderer again and bring back the transparent red.
  Frames(3);
  EXPECT_TRUE(renderer->enabled());
  EXPECT_EQ(renderer->color, engine::Color::White());
}

TEST_F(AnimatorTest, EventsCallMethodsOfTheObjectOnceARound) {
  Animator& a = Make(R"({"parameters":[],"states":[{"name":"loop","clip":{"length":0.5,"events":[
      {"time":0,"method":"Ping"},{"time":0.25,"method":"Take","arg":3},{"time":0.3,"method":"Nobody"}]}}]})");
  Probe& probe = a.gameObject().AddComponent<Probe>();
  Frames(1);
  EXPECT_EQ(probe.calls, 1);  // the event at the start fires on entry
  Frames(5);                  // 0.25 s
  EXPECT_EQ(probe.calls, 2);
  EXPECT_FLOAT_EQ(probe.lastArg, 3);
  Frames(5);  // 0.5 s: the next round starts
  // The end of one round and the start of the next are the same moment, and the event at time 0
  // fires once for it.
  EXPECT_EQ(probe.calls, 3);
  Frames(10);
  // From 0.5 to 1.0 s: Take at 0.75 s and Ping at 1.0 s.
  EXPECT_EQ(probe.calls, 5);
  // The event with no matching method was passed at 0.3 and 0.8 s, but is reported only once.
  EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                          [](const std::string& l) { return l.find("Nobody") != std::string::npos; }),
            1);
}

TEST_F(AnimatorTest, SwitchingTheObjectOffAndOnRestartsFromTheDefaults) {
  // The default state is listed second, so starting in it shows that the name decides and not the
  // order.
  Animator& a = Make(R"({"parameters":[{"name":"go","type":"bool","default":false}],"defaultState":"rest",
    "states":[{"name":"move"},{"name":"rest"}],
    "transitions":[{"from":"rest","to":"move","conditions":[{"parameter":"go","value":true}]}]})");
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "rest");
  a.SetBool("go", true);
  Frames(3);
  ASSERT_EQ(a.currentStateName(), "move");
  a.gameObject().SetActive(false);
  Frames(3);
  // Entered at 0 and advanced twice; the time can still be read while the object is off.
  EXPECT_NEAR(a.stateTime(), 2 * kStep, 1e-5);  // not stepped while off
  a.gameObject().SetActive(true);
  // The restart happens within SetActive, before another frame runs. The parameter goes back to
  // its default too; otherwise go would send the animator to move again on the next frame.
  EXPECT_EQ(a.currentStateName(), "rest");
  EXPECT_FALSE(a.GetBool("go"));

  // Switches at once, without a frame and without regard to transitions: go is false here, so no
  // condition would lead to move.
  a.Play("move");
  EXPECT_EQ(a.currentStateName(), "move");
  // An unknown name is logged and leaves the current state as it is.
  a.Play("nowhere");
  EXPECT_EQ(a.currentStateName(), "move");
  EXPECT_TRUE(log.Contains("\"nowhere\""));
}

}  // namespace
