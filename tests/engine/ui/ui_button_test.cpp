// Buttons: a click (pressed and released over the same button) calls the method wired in content with its
// argument; what is not interactable, or covered, takes no click; wrong wiring fails the load.
#include "engine/ui/ui_button.h"

#include "engine/content/content_error.h"
#include "tests/engine/ui/ui_scene.h"

namespace ui_test {
namespace {

using Calls_ = std::vector<std::string>;
// Screen pixels with y down, chosen against the rectangles listed for kMenuScene. kIcon (280, 180)
// is the centre of the 20x20 Icon, while kWorld (340, 180) lies on the same button to the right of
// it, so one button is tapped both through its child and directly.
constexpr engine::Vec2 kContinue{320, 120}, kWorld{340, 180}, kIcon{280, 180}, kStage3{320, 240}, kLocked{520, 180},
    kCovered{120, 180}, kHider{40, 40}, kEmpty{600, 330};

class UIButtonTest : public UIScene {
 protected:
  UIButtonTest() {
    Load(kMenuScene);
    Step();
  }
  engine::UIButton& Button(const char* name) { return *Object(name).GetComponent<engine::UIButton>(); }
};

TEST_F(UIButtonTest, ClickCallsTheWiredMethodWithItsArgument) {
  struct Case {
    engine::Vec2 at;
    Calls_ want;
  };
  // The wanted strings are what Target notes. The content's argument "3" reaches Stage as an int
  // and comes back as "Stage 3".
  const Case cases[] = {{kContinue, {"Continue"}}, {kWorld, {"SetWorld Mountain"}}, {kStage3, {"Stage 3"}},
                        {kIcon, {"SetWorld Mountain"}} /* the icon passes the press to its button */,
                        {kLocked, {}},  {kCovered, {}} /* a picture over a button keeps the press */, {kEmpty, {}}};
  for (const Case& c : cases) {
    // The cases share one scene and one Hero, so calls noted by an earlier tap would otherwise
    // count for this one.
    Calls().clear();
    Tap(c.at);
    EXPECT_EQ(Calls(), c.want) << c.at.x << "," << c.at.y;
  }
}

TEST_F(UIButtonTest, OnlyAReleaseOverTheButtonPressedClicks) {
  in.PointerDown(0, kContinue);
  // Pointer events are taken at the next frame, so each look is checked only after a Step.
  Step();
  EXPECT_TRUE(Button("Continue").pressedLook);
  in.PointerMove(0, kEmpty);
  Step();
  EXPECT_FALSE(Button("Continue").pressedLook) << "dragged off";
  in.PointerUp(0, kEmpty);
  Step();
  // Two more gestures that must not click: a press on empty space released over Continue, then a
  // press on Stage3 released over Continue. The check that follows covers all three gestures at
  // once.
  in.PointerDown(0, kEmpty);
  Step();
  in.PointerUp(0, kContinue);
  Step();
  in.PointerDown(0, kStage3);
  Step();
  in.PointerUp(0, kContinue);
  Step();
  EXPECT_TRUE(Calls().empty());
  // Pressed, dragged off and back: still a click.
  in.PointerDown(0, kContinue);
  // Press and drag-off share one frame, return and release share the next. Both events of a frame
  // have to count, in the order given.
  in.PointerMove(0, kEmpty);
  Step();
  in.PointerMove(0, kContinue);
  in.PointerUp(0, kContinue);
  Step();
  EXPECT_EQ(Calls(), (Calls_{"Continue"}));
}

TEST_F(UIButtonTest, InteractableDecidesClicksAndLook) {
  engine::UIButton& locked = Button("Locked");
  EXPECT_EQ(locked.Tint(), locked.disabledColor);
  Tap(kLocked);
  // A direct Click() involves no pointer, so this shows that the button itself refuses while it is
  // not interactable.
  locked.Click();
  EXPECT_TRUE(Calls().empty());
  locked.SetInteractable(true);
  EXPECT_EQ(locked.Tint(), locked.normalColor);
  Tap(kLocked);
  EXPECT_EQ(Calls(), (Calls_{"Continue"}));
}

TEST_F(UIButtonTest, SetActiveHidesTheTargetObject) {
  Tap(kHider);
  // Hider's wiring names Menu/Locked and passes "false". Locked is inactive by now and is reached
  // through its parent's transform.
  EXPECT_FALSE(Object("Menu").transform().Find("Locked")->gameObject().activeSelf());
}

TEST_F(UIButtonTest, ListenersAddedInCodeHearTheClick) {
  int heard = 0;
  // The lambda holds heard by reference, which works because the only click happens while this
  // test is still running.
  Button("Stage3").AddListener([&] { ++heard; });
  Tap(kStage3);
  EXPECT_EQ(heard, 1);
  // The listener is called in addition to the wired method, not in its place.
  EXPECT_EQ(Calls(), (Calls_{"Stage 3"}));
}

TEST_F(UIButtonTest, ShowHideIsTheObjectsActiveFlag) {
  Object("Continue").SetActive(false);
  Tap(kContinue);
  EXPECT_TRUE(Calls().empty());
}

// Loads nothing up front, so each case can build its own Hero and Menu.
class UIButtonContentTest : public UIScene {};

TEST_F(UIButtonContentTest, WrongWiringIsAContentErrorNamingFileAndPlace) {
  struct Case {
    const char* button;
    const char* says;
  };
  const Case cases[] = {
      {R"("target":"Hero","method":"Contine")", "no component of 'Hero' has a method 'Contine'"},
      {R"("target":"Hero","method":"Stage","argument":"three")", "'Stage' takes a whole number, and \"three\""},
      {R"("target":"Hero","method":"Stage","argument":"3.5")", "takes a whole number"},
      {R"("target":"Hero","method":"Stage")", "takes a whole number"},
      {R"("target":"Hero","method":"Continue","argument":"now")", "takes no argument"},
      {R"("target":"Hero","method":"SetActive","argument":"yes")", "SetActive takes true or false"},
      {R"("method":"Continue")", "no \"target\""},
  };
  for (const Case& c : cases) {
    // The case's fields are spliced into the UIButton component, and the tail closes every bracket
    // opened before them.
    std::string text = std::string(R"({"objects":[{"name":"Hero","components":[{"type":"UITestTarget"}]},
      {"name":"Menu","components":[{"type":"Canvas"}],"children":[
        {"name":"Go","components":[{"type":"UIButton",)") + c.button + "}]}]}]}";
    try {
      Load(text);
      ADD_FAILURE() << "loaded: " << c.button;
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), "scenes/Test.json");
      EXPECT_NE(e.place().find("\"Menu\" > children[0] \"Go\" > UIButton > method"), std::string::npos) << e.place();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    // Clears whatever the failed load left behind, so the next case does not meet a second Hero or
    // Menu.
    rt.objects.DestroyAll();
  }
  // A target path that names nothing is the loader's own error.
  EXPECT_THROW(Load(R"({"objects":[{"name":"Menu","components":[{"type":"Canvas"}],"children":[
      {"name":"Go","components":[{"type":"UIButton","target":"Nobody","method":"Continue"}]}]}]})"),
               engine::ContentError);
}

}  // namespace
}  // namespace ui_test
