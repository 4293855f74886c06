// On-screen controls: held by fingers and the mouse, by their bound keys, pads and sticks, and by name in a
// replay; each press and release calls the wired method once.
#include "engine/input/on_screen_button.h"

#include <SDL.h>

#include "engine/content/content_error.h"
#include "tests/engine/ui/ui_scene.h"

namespace ui_test {
namespace {

// Left and Right at the bottom-left corner, Jump at the bottom-right; 64x64 each.
constexpr engine::Vec2 kLeft{42, 318}, kRight{116, 318}, kJump{598, 318}, kNowhere{320, 100};

// Puts three wired controls on a canvas beside a "Hero" whose UITestTarget logs the calls it gets.
// The tests press and let go by pointer, key, pad or replay, run a frame, and compare the whole
// log, so a missing, extra or misplaced call fails them.
class OnScreenButtonTest : public UIScene {
 protected:
  OnScreenButtonTest() {
    // The pointer positions above are the centres of these squares, with y turned over because the
    // layout measures up from the bottom of a 640 x 360 canvas. Left: 10 + 32 = 42 across and 360
    // - 42 = 318 down; Right: 84 + 32 = 116; Jump, placed from the right edge: 640 - 10 - 32 =
    // 598. Changing a position or size here means changing the constants too.
    Load(R"({"objects":[
      {"name":"Hero","components":[{"type":"UITestTarget"}]},
      {"name":"Controls","components":[{"type":"Canvas"}],"children":[
        {"name":"Left","position":[10,10],"components":[
          {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"size":[64,64]},
          {"type":"UIImage"},
          {"type":"OnScreenButton","target":"Hero","press":"MoveHori","pressArgument":"-1",
           "release":"MoveHori","releaseArgument":"0","bindings":["Left","A","pad:dpleft","pad:leftx-"]}]},
        {"name":"Right","position":[84,10],"components":[
          {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"size":[64,64]},
          {"type":"UIImage"},
          {"type":"OnScreenButton","target":"Hero","press":"MoveHori","pressArgument":"1",
           "release":"MoveHori","releaseArgument":"0","bindings":["Right","D","pad:dpright","pad:leftx+"]}]},
        {"name":"JumpCtl","position":[-10,10],"components":[
          {"type":"RectTransform","anchorMin":[1,0],"anchorMax":[1,0],"pivot":[1,0],"size":[64,64]},
          {"type":"UIImage"},
          {"type":"OnScreenButton","target":"Hero","press":"JumpButton","pressArgument":"true",
           "release":"JumpButton","releaseArgument":"false"}]}
      ]}]})");
    // Runs a frame with the scene in place before the test queues any input.
    Step();
  }
  // `name` must be an object of the scene that has an OnScreenButton, as the result is
  // dereferenced unchecked.
  engine::OnScreenButton& Control(const char* name) { return *Object(name).GetComponent<engine::OnScreenButton>(); }
  using Calls_ = std::vector<std::string>;
};

TEST_F(OnScreenButtonTest, PointerHoldCallsPressThenRelease) {
  in.PointerDown(0, kRight);
  Step();
  EXPECT_TRUE(Control("Right").held());
  // Numbers are logged four characters wide, so 1 reads "1.00" and -1 reads "-1.0".
  EXPECT_EQ(Calls(), (Calls_{"MoveHori 1.00"}));
  Step(5);
  EXPECT_EQ(Calls().size(), 1u) << "holding calls nothing more";
  in.PointerUp(0, kRight);
  Step();
  EXPECT_FALSE(Control("Right").held());
  EXPECT_EQ(Calls(), (Calls_{"MoveHori 1.00", "MoveHori 0.00"}));
}

TEST_F(OnScreenButtonTest, TwoFingersHoldLeftAndJumpAtOnce) {
  in.PointerDown(1, kLeft);
  in.PointerDown(2, kJump);
  Step();
  EXPECT_TRUE(Control("Left").held());
  EXPECT_TRUE(Control("JumpCtl").held());
  // Lifting the finger on Jump must release Jump alone: a hold belongs to its own pointer.
  in.PointerUp(2, kJump);
  Step();
  EXPECT_TRUE(Control("Left").held()) << "the other finger still holds left";
  in.PointerUp(1, kLeft);
  Step();
  EXPECT_EQ(Calls(), (Calls_{"MoveHori -1.0", "JumpButton true", "JumpButton false", "MoveHori 0.00"}));
}

TEST_F(OnScreenButtonTest, AFingerSlidingAcrossTakesItsHoldAlong) {
  // The finger goes down where there is no control, so the later calls come from sliding and not
  // from a press on a control.
  in.PointerDown(1, kNowhere);
  Step();
  in.PointerMove(1, kLeft);
  Step();
  // One move leaves Left and enters Right. Left's release has to be called before Right's press:
  // the other way round, the last call would be "MoveHori 0" and the hero would stand still under
  // a held finger.
  in.PointerMove(1, kRight);
  Step();
  in.PointerMove(1, kNowhere);
  Step();
  EXPECT_EQ(Calls(), (Calls_{"MoveHori -1.0", "MoveHori 0.00", "MoveHori 1.00", "MoveHori 0.00"}));
  EXPECT_FALSE(Control("Right").held());
}

TEST_F(OnScreenButtonTest, BindingsPressTheSameControl) {
  struct Case {
    const char* source;
    const char* wantPress;
  };
  const Case cases[] = {{"Right", "MoveHori 1.00"}, {"D", "MoveHori 1.00"}, {"pad:dpright", "MoveHori 1.00"},
                        {"A", "MoveHori -1.0"},     {"pad:leftx-", "MoveHori -1.0"}};
  for (const Case& c : cases) {
    // The log grows across calls, so it is emptied to compare just this case's press and release.
    Calls().clear();
    in.Press(c.source);
    Step();
    in.Release(c.source);
    Step();
    EXPECT_EQ(Calls(), (Calls_{c.wantPress, "MoveHori 0.00"})) << c.source;
  }
}

TEST_F(OnScreenButtonTest, StickPushedPastTheDeadZoneHoldsRight) {
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  axis.caxis.value = 9000;  // about a quarter: inside the dead zone
  in.OnSdlEvent(axis);
  Step();
  EXPECT_TRUE(Calls().empty());
  // 30000 of 32767 is about 0.92, well past the threshold. The event is otherwise the one sent
  // before.
  axis.caxis.value = 30000;
  in.OnSdlEvent(axis);
  Step();
  EXPECT_EQ(Calls(), (Calls_{"MoveHori 1.00"}));
}

TEST_F(OnScreenButtonTest, KeyAndFingerTogetherAreOneHold) {
  in.Press("D");
  in.PointerDown(1, kRight);
  Step();
  // The finger is still down, so letting go of the key must not call the release method. That call
  // waits for the last holder.
  in.Release("D");
  Step();
  EXPECT_TRUE(Control("Right").held());
  in.PointerUp(1, kRight);
  Step();
  EXPECT_EQ(Calls(), (Calls_{"MoveHori 1.00", "MoveHori 0.00"}));
}

TEST_F(OnScreenButtonTest, ATapWithinOneFrameStillPressesAndReleases) {
  in.Press("Right");
  in.Release("Right");
  in.PointerDown(3, kJump);
  in.PointerUp(3, kJump);
  Step();
  // The pointer's tap on Jump is logged ahead of the key's tap on Right, although the key was
  // pressed first and Right stands earlier in the scene. Each control's press still comes before
  // its own release.
  EXPECT_EQ(Calls(), (Calls_{"JumpButton true", "JumpButton false", "MoveHori 1.00", "MoveHori 0.00"}));
}

TEST_F(OnScreenButtonTest, AReplayPressesAControlByItsName) {
  in.StartReplayText("3 JumpCtl press\n5 JumpCtl release\n", "jump.replay");
  // These frames take in the press due at frame 3 and stop short of the release at frame 5, which
  // falls in the Step(2) below.
  Step(3);
  EXPECT_EQ(Calls(), (Calls_{"JumpButton true"}));
  Step(2);
  EXPECT_EQ(Calls(), (Calls_{"JumpButton true", "JumpButton false"}));
}

TEST_F(OnScreenButtonTest, ItsNameIsNotAVirtualButton) {
  Load(R"({"objects":[{"name":"Mover","components":[{"type":"UITestTarget"}]},
      {"name":"More","components":[{"type":"Canvas"}],"children":[
      {"name":"Jump","components":[{"type":"RectTransform","size":[10,10]},
        {"type":"OnScreenButton","target":"Mover","press":"Continue"}]}]}]})");
  in.Press("Space");  // a source of the virtual button "Jump", not of the control named so
  Step();
  EXPECT_TRUE(Calls("Mover").empty());
  // Pressed by its own name, the control does answer. It has no release method wired, so one call
  // is expected.
  in.Press("Jump");
  Step();
  EXPECT_EQ(Calls("Mover"), (Calls_{"Continue"}));
}

TEST_F(OnScreenButtonTest, HidingAHeldControlLetsGo) {
  engine::GameObject& controls = Object("Controls");
  in.PointerDown(1, kLeft);
  Step();
  controls.SetActive(false);
  // Checked with no Step in between: switching the parent off calls the release at once, not at
  // the next frame.
  EXPECT_EQ(Calls(), (Calls_{"MoveHori -1.0", "MoveHori 0.00"}));
  // The finger lifts while the control is hidden and already released. Neither this nor showing
  // the control again may add a call, so the count stays at two.
  in.PointerUp(1, kLeft);
  Step();
  controls.SetActive(true);
  Step();
  EXPECT_EQ(Calls().size(), 2u);
}

// Starts without the three controls, because each case loads a scene of its own.
class OnScreenButtonContentTest : public UIScene {};

TEST_F(OnScreenButtonContentTest, WrongWiringIsAContentErrorAtLoad) {
  struct Case {
    const char* fields;
    const char* says;
  };
  // `fields` is pasted into the OnScreenButton of an otherwise valid scene, so the wiring is the
  // one thing wrong. `says` is a part of the message, not the whole of it.
  const Case cases[] = {
      {R"("target":"Hero","press":"MoveSideways")", "no component of 'Hero' has a method 'MoveSideways'"},
      {R"("target":"Hero","press":"MoveHori","pressArgument":"fast")", "'MoveHori' takes a number"},
      {R"("target":"Hero","release":"JumpButton","releaseArgument":"1")", "takes true or false"},
      {R"("target":"Hero","press":"Continue","pressArgument":"1")", "takes no argument"},
      {R"("press":"Continue")", "no \"target\""},
      {R"("bindings":["Right","pad:rightish"])", "no gamepad control is called 'pad:rightish'"},
  };
  for (const Case& c : cases) {
    // The string ends inside the component's object, after "type" and a comma. The closing
    // brackets added after the fields end, in turn, the component, "Ctl", "Canvas" and the scene.
    std::string text = std::string(R"({"objects":[{"name":"Hero","components":[{"type":"UITestTarget"}]},
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Ctl","components":[{"type":"OnScreenButton",)") + c.fields + "}]}]}]}";
    try {
      Load(text);
      // Reached when Load does not throw. It records a failure without leaving the loop, so the
      // other cases are still tried.
      ADD_FAILURE() << "loaded: " << c.fields;
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), "scenes/Test.json");
      EXPECT_NE(e.place().find("\"Ctl\" > OnScreenButton"), std::string::npos) << e.place();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    // Clears what the load left behind, so that the next case does not meet an earlier "Hero" or
    // "Ctl".
    rt.objects.DestroyAll();
  }
}

}  // namespace
}  // namespace ui_test
