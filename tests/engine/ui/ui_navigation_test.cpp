// Keyboard and gamepad navigation: the nearest button in the pressed direction, Submit clicks the selection, and
// no navigation while on-screen controls are shown.
#include "engine/ui/ui_navigation.h"

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_scene.h"

namespace ui_test {
namespace {

using engine::Rect;
using engine::Vec2;

TEST(NearestInDirectionTest, PicksTheNearestAlignedCandidate) {
  // 0 1 2      a 3x3 grid of 40x20 buttons, 60 px apart across and 40 down, and one far off to the
  // 3 4 5      lower right (9) that is nearer in x than 5 for a move right from 4 only by angle
  // 6 7 8   9
  std::vector<Rect> grid;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) grid.push_back({col * 60.0f, row * 40.0f, 40, 20});
  grid.push_back({230, 130, 40, 20});
  struct Case {
    int from;
    Vec2 dir;
    int want;
  };
  const Vec2 up{0, -1}, down{0, 1}, left{-1, 0}, right{1, 0};
  const Case cases[] = {{4, right, 5}, {4, left, 3}, {4, up, 1},    {4, down, 7}, {0, up, -1},  {0, left, -1},
                        {2, right, 9} /* nothing level with it, so the one down-right */, {5, right, 9},
                        {8, right, 9}, {9, left, 8},  {6, right, 7}, {3, up, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(engine::NearestInDirection(grid[c.from], c.dir, grid, c.from), c.want)
        << "from " << c.from << " towards " << c.dir.x << "," << c.dir.y;
}

// Yes   No      two answers side by side, and a link below between them that lies nearer to either answer than
//   Link        the other one does: the arrows go across the row first, and down to the link.
TEST(NearestInDirectionTest, AButtonInLineBeatsANearerOneOffIt) {
  const std::vector<Rect> dialog{{-130, 36, 120, 32}, {10, 36, 120, 32}, {-75, 71, 150, 18}};
  enum { kYes, kNo, kLink };
  EXPECT_EQ(engine::NearestInDirection(dialog[kYes], {1, 0}, dialog, kYes), kNo);
  EXPECT_EQ(engine::NearestInDirection(dialog[kNo], {-1, 0}, dialog, kNo), kYes);
  EXPECT_EQ(engine::NearestInDirection(dialog[kYes], {0, 1}, dialog, kYes), kLink);
  EXPECT_EQ(engine::NearestInDirection(dialog[kNo], {0, 1}, dialog, kNo), kLink);
}

class NavigationTest : public UIScene {
 protected:
  NavigationTest() {
    Load(kMenuScene);
    Step();
  }
  std::string Selected() {
    engine::UIButton* b = ui.selected();
    return b ? b->gameObject().name() : "none";
  }
  void Key(const char* name) {
    in.Press(name);
    Step();
    in.Release(name);
    Step();
  }
};

TEST_F(NavigationTest, ArrowsMoveTheSelectionAndSubmitClicksIt) {
  struct Case {
    const char* key;
    const char* selected;
  };
  // Column: Continue, World, Stage3; Under to the left of World, Locked (disabled) to its right; Hider top-left.
  const Case cases[] = {{"Down", "Continue"} /* the first press selects the first button */,
                        {"Down", "World"},   {"Right", "World"} /* Locked cannot be selected */,
                        {"Down", "Stage3"},  {"pad:dpup", "World"},     {"pad:dpleft", "Under"},
                        {"Up", "Hider"},     {"Right", "Continue"},     {"pad:lefty+", "World"}};
  for (const Case& c : cases) {
    Key(c.key);
    EXPECT_EQ(Selected(), c.selected) << "after " << c.key;
  }
  EXPECT_TRUE(ui.selected()->selectedLook);
  Key("Return");
  Key("pad:a");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetWorld Mountain", "SetWorld Mountain"}));
}

TEST_F(NavigationTest, APointerClearsTheSelection) {
  Key("Down");
  ASSERT_EQ(Selected(), "Continue");
  Tap({600, 330});
  EXPECT_EQ(Selected(), "none");
  Key("Return");
  EXPECT_TRUE(Calls().empty());
}

TEST_F(NavigationTest, NoNavigationWhileOnScreenControlsAreShown) {
  Load(R"({"objects":[{"name":"Touch","components":[{"type":"Canvas"}],"children":[
      {"name":"Pad","components":[{"type":"RectTransform"},{"type":"OnScreenButton","bindings":["Right"]}]}]}]})");
  Key("Down");
  Key("Return");
  EXPECT_EQ(Selected(), "none");
  EXPECT_TRUE(Calls().empty());
  Object("Touch").SetActive(false);  // the pause screen hides the controls
  Key("Down");
  EXPECT_EQ(Selected(), "Continue");
}

TEST_F(NavigationTest, AShownModalTakesTheKeysAndSelectsItsFirstButton) {
  // A dialog over the menu: two buttons side by side, the second one chosen to start with.
  Load(R"({"objects":[{"name":"Dialogs","components":[{"type":"Canvas","sortingOrder":5},{"type":"UITestTarget"}],
    "children":[
      {"name":"Dialog","active":false,"position":[0,-130],"components":[{"type":"RectTransform","size":[240,60]},
        {"type":"UIModal","firstSelected":"Dialogs/Dialog/No"}],"children":[
        {"name":"Yes","position":[-70,0],"components":[{"type":"RectTransform","size":[100,60]},{"type":"UIImage"},
          {"type":"UIButton","target":"Dialogs","method":"Stage","argument":"1"}]},
        {"name":"No","position":[70,0],"components":[{"type":"RectTransform","size":[100,60]},{"type":"UIImage"},
          {"type":"UIButton","target":"Dialogs","method":"Stage","argument":"2"}]}]}]}]})");
  Key("Down");
  ASSERT_EQ(Selected(), "Continue");
  engine::GameObject& dialog = Object("Dialogs").transform().Find("Dialog")->gameObject();
  dialog.SetActive(true);
  Step();
  EXPECT_EQ(Selected(), "No") << "selected as soon as the dialog shows";
  for (const char* key : {"Left", "Up", "Down", "Up"}) Key(key);
  EXPECT_EQ(Selected(), "Yes") << "the buttons behind the dialog are out of reach";
  Key("Return");
  EXPECT_EQ(Calls("Dialogs"), (std::vector<std::string>{"Stage 1"}));
  EXPECT_TRUE(Calls().empty());

  dialog.SetActive(false);
  Step();
  EXPECT_EQ(Selected(), "none") << "the hidden button lets go of the selection";
  Key("Down");
  EXPECT_EQ(Selected(), "Continue") << "the menu below takes the keys again";
}

// A screen whose buttons a player may press with a pointer or keys: Play; Open, which opens a dialog over the
// screen; Hide, which hides the three of them; and Other beside them.
class FocusTest : public NavigationTest {
 protected:
  FocusTest() {
    Load(R"({"objects":[{"name":"UI","components":[{"type":"Canvas","sortingOrder":5},{"type":"UITestTarget"}],
      "children":[
        {"name":"Screen","components":[{"type":"RectTransform","size":[640,360]},
          {"type":"UIModal","firstSelected":"UI/Screen/Buttons/Play"}],"children":[
          {"name":"Buttons","components":[{"type":"RectTransform","size":[640,360]}],"children":[
            {"name":"Play","position":[0,60],"components":[{"type":"RectTransform","size":[120,40]},{"type":"UIImage"},
              {"type":"UIButton","target":"UI","method":"Stage","argument":"1"}]},
            {"name":"Open","components":[{"type":"RectTransform","size":[120,40]},{"type":"UIImage"},
              {"type":"UIButton","target":"UI/Dialog","method":"SetActive","argument":"true"}]},
            {"name":"Hide","position":[0,-60],"components":[{"type":"RectTransform","size":[120,40]},{"type":"UIImage"},
              {"type":"UIButton","target":"UI/Screen/Buttons","method":"SetActive","argument":"false"}]}]},
          {"name":"Other","position":[200,0],"components":[{"type":"RectTransform","size":[120,40]},{"type":"UIImage"},
            {"type":"UIButton","target":"UI","method":"Stage","argument":"2"}]}]},
        {"name":"Dialog","active":false,"components":[{"type":"RectTransform","size":[300,120]},{"type":"UIImage"},
          {"type":"UIModal","firstSelected":"UI/Dialog/Close"}],"children":[
          {"name":"Close","components":[{"type":"RectTransform","size":[100,40]},{"type":"UIImage"},
            {"type":"UIButton","target":"UI/Dialog","method":"SetActive","argument":"false"}]}]}]}]})");
    Step();
  }
  bool DialogShown() { return Object("UI").transform().Find("Dialog")->gameObject().activeSelf(); }
};

TEST_F(FocusTest, AButtonPressedWithAPointerIsTheChoiceTheKeysGoOnFrom) {
  ASSERT_EQ(Selected(), "Play");
  Tap({320, 120});  // Play
  EXPECT_EQ(Calls("UI"), (std::vector<std::string>{"Stage 1"}));
  EXPECT_EQ(Selected(), "Play");
  EXPECT_FALSE(ui.selected()->selectedLook) << "no frame while the pointer is in use";
  Tap({600, 330});  // beside every button: the screen keeps its choice
  Key("Return");
  EXPECT_EQ(Calls("UI"), (std::vector<std::string>{"Stage 1", "Stage 1"})) << "Enter works at once after a click";
  EXPECT_TRUE(ui.selected()->selectedLook) << "the keys show the frame again";
  Tap({320, 180});  // Open
  Key("Down");
  EXPECT_EQ(Selected(), "Close") << "the dialog's own button, whatever the screen had";
}

TEST_F(FocusTest, AScreenGetsBackItsChoiceWhenTheDialogOverItCloses) {
  for (bool byPointer : {false, true}) {
    SCOPED_TRACE(byPointer ? "opened by a click" : "opened by keys");
    if (byPointer) {
      Tap({320, 180});
      Step();  // the dialog the click opened is laid out from the next frame
    } else {
      Key("Down");
      ASSERT_EQ(Selected(), "Open");
      Key("Return");
    }
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Selected(), "Close");
    Key("Return");
    ASSERT_FALSE(DialogShown());
    EXPECT_EQ(Selected(), "Open") << "the button that opened the dialog, not the screen's first";
  }
  Key("Return");
  EXPECT_TRUE(DialogShown()) << "Enter opens it again at once";
}

TEST_F(FocusTest, WhenTheChosenButtonGoesAnotherOfTheScreenIsChosen) {
  Key("pad:dpdown");  // a gamepad the same as the keys
  Key("pad:dpdown");
  ASSERT_EQ(Selected(), "Hide");
  Key("pad:a");  // hides Play, Open and Hide
  EXPECT_EQ(Selected(), "Other");
  Key("pad:a");
  EXPECT_EQ(Calls("UI"), (std::vector<std::string>{"Stage 2"}));
  Object("UI").transform().Find("Screen/Buttons")->gameObject().SetActive(true);
  Object("UI").transform().Find("Screen/Other")->gameObject().SetActive(false);
  Step();
  EXPECT_EQ(Selected(), "Play") << "the screen's first choice when its last one has gone";
}

}  // namespace
}  // namespace ui_test
