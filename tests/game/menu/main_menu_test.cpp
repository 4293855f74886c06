// The main menu on its real scene: the start steps and the launch count, the screens and the back steps, the
// exit dialog and the credits, the keyboard with a button chosen on every screen, and the way back from a stage.
#include <limits>

#include "engine/render/animator.h"
#include "game/state/menu_points.h"
#include "tests/engine/platform/analytics_fake.h"
#include "tests/game/menu/menu_fixture.h"

namespace menu_test {
namespace {

class MainMenuTest : public MenuFixture {};

// The first launch ended before the answer: the next one asks again, and no advert is requested meanwhile.
TEST_F(MainMenuTest, ALaunchAfterAnUnansweredDialogAsksAgain) {
  OpenMenu();
  Run(1);
  ASSERT_TRUE(Shown("Dialogs/ConsentDialog"));
  Relaunch();  // quit without answering
  Run(1.5f);
  EXPECT_EQ(Store().GetInt("BU"), 2);
  EXPECT_TRUE(Shown("Dialogs/ConsentDialog"));
  EXPECT_FALSE(Shown("Menu/MainScreen"));
  engine_test::FakeAnalytics analytics;
  At("Dialogs/ConsentDialog/Panel/Privacy").GetComponent<engine::UIButton>()->Click();
  EXPECT_EQ(rt.app.openedURLs(), (std::vector<std::string>{analytics.privacyUrl}));
  Key("Return");
  EXPECT_EQ(Store().GetInt("gcg"), 0);
  Run(0.5f);
  EXPECT_TRUE(Shown("Menu/MainScreen"));
}

TEST_F(MainMenuTest, TheFirstLaunchAsksForConsentAndEveryLaunchIsCountedOnce) {
  OpenMenu();
  Run(1);
  EXPECT_TRUE(Shown("Dialogs/ConsentDialog"));
  EXPECT_FALSE(Shown("Menu/MainScreen")) << "the main screen waits for the answer";
  EXPECT_EQ(Store().GetInt("BU"), 1);

  Key("Return");  // the dialog's first button is chosen: Yes
  EXPECT_FALSE(Shown("Dialogs/ConsentDialog"));
  EXPECT_EQ(Store().GetInt("gcg"), 0);
  Run(0.5f);
  EXPECT_TRUE(Shown("Menu/MainScreen"));

  rt.scenes.LoadSceneNow("MainMenu");  // back from a stage in the same launch
  Run(0.5f);
  EXPECT_EQ(Store().GetInt("BU"), 1);

  Relaunch();
  Run(0.5f);
  EXPECT_EQ(Store().GetInt("BU"), 2);
  EXPECT_FALSE(Shown("Dialogs/ConsentDialog"));
  EXPECT_TRUE(Shown("Menu/MainScreen")) << "a later launch brings the main screen in at once";
  EXPECT_EQ(Selected(), "PlayButton") << "so Enter works at once";
}

TEST_F(MainMenuTest, TheLaunchCountStopsAtTheLargestCountTheStoreHolds) {
  AnsweredBefore();
  Store().SetInt("BU", std::numeric_limits<int>::max());
  OpenMenu();
  Run(0.5f);
  EXPECT_EQ(GameMaster::nrBU, std::numeric_limits<int>::max());
  EXPECT_EQ(Store().GetInt("BU"), std::numeric_limits<int>::max());
}

TEST_F(MainMenuTest, TheKeyboardReachesAStageThroughEveryScreen) {
  AnsweredBefore();
  OpenMenu();
  Run(0.5f);
  ASSERT_EQ(Selected(), "PlayButton");
  Key("Return");
  Run(0.8f);
  EXPECT_EQ(Menu().currentPosition, 2);
  EXPECT_TRUE(Shown("Menu/WorldScreen"));
  EXPECT_FALSE(Shown("Menu/MainScreen"));
  EXPECT_TRUE(Shown("BackButton"));
  EXPECT_EQ(Selected(), "MountainCard");
  Key("Return");
  Run(0.8f);
  EXPECT_EQ(Menu().currentPosition, 3);
  EXPECT_EQ(GameMaster::menuPoint, 3);
  EXPECT_TRUE(Shown("Menu/MountainStages"));
  EXPECT_EQ(Selected(), "Stage1");
  Key("Return");
  for (int i = 0; i < 240 && rt.scenes.activeName() != "MountainWorld"; ++i) Frames(1);
  EXPECT_EQ(rt.scenes.activeName(), "MountainWorld");
  EXPECT_EQ(Gm().worldID, "Mountain");
  EXPECT_EQ(GameMaster::stageID, 1);
}

TEST_F(MainMenuTest, BackStepsFromEveryPosition) {
  AnsweredBefore();
  struct Row {
    int menuPoint;  // the screen the menu opens on
    const char* screen;
    int after;      // position after the back key and waitDelay
    const char* then;
  };
  for (Row row : {Row{3, "Menu/MountainStages", 2, "Menu/WorldScreen"},
                  Row{4, "Menu/DungeonStages", 2, "Menu/WorldScreen"},
                  Row{5, "Menu/WinterStages", 2, "Menu/WorldScreen"}}) {
    SCOPED_TRACE(row.screen);
    Boot();
    GameMaster::menuPoint = row.menuPoint;  // as the way back from a stage of that world leaves it
    rt.scenes.LoadSceneNow("MainMenu");
    Run(0.5f);
    EXPECT_EQ(Menu().currentPosition, row.menuPoint);
    EXPECT_TRUE(Shown(row.screen));
    Key("Escape");
    Run(0.5f);
    EXPECT_EQ(Menu().currentPosition, row.after);
    EXPECT_TRUE(Shown(row.then));
    EXPECT_FALSE(Shown(row.screen));
    EXPECT_EQ(GameMaster::menuPoint, row.menuPoint) << "a back step leaves menuPoint alone";
    Key("pad:b");
    Run(0.5f);
    EXPECT_EQ(Menu().currentPosition, 2) << "not before the world selection has come in";
    Run(0.2f);
    Key("pad:b");  // a second back step in the same visit: the world selection to the main screen
    Run(0.5f);
    EXPECT_EQ(Menu().currentPosition, 1);
    EXPECT_TRUE(Shown("Menu/MainScreen"));
    EXPECT_FALSE(Shown("BackButton"));
  }

  // On the main screen the back key asks whether to leave, and the exit dialog's Quit quits.
  Key("Escape");
  EXPECT_TRUE(Shown("Dialogs/ExitDialog"));
  EXPECT_EQ(Menu().currentPosition, 1);
  Key("Escape");
  EXPECT_FALSE(Shown("Dialogs/ExitDialog")) << "the back key closes the dialog again";
  Key("Escape");
  ASSERT_EQ(Selected(), "No");
  Key("Left");
  Key("Return");
  Run(0.4f);
  EXPECT_TRUE(rt.app.quitRequested());
}

// The main screen a launch opens on (position 0, no screen change yet) is the main screen for the back key too:
// the phone's back key there asks whether to leave, every time.
TEST_F(MainMenuTest, TheBackKeyOnTheFirstScreenAsksWhetherToLeaveEveryTime) {
  AnsweredBefore();
  OpenMenu();
  Run(0.5f);
  ASSERT_EQ(Menu().currentPosition, 0);
  for (int time = 1; time <= 3; ++time) {
    SCOPED_TRACE(time);
    Key("Escape");
    EXPECT_TRUE(Shown("Dialogs/ExitDialog"));
    EXPECT_EQ(Selected(), "No");
    Key("Escape");
    EXPECT_FALSE(Shown("Dialogs/ExitDialog"));
  }
  EXPECT_TRUE(Shown("Menu/MainScreen"));
  EXPECT_FALSE(rt.app.quitRequested());
}

// Opened again from the menu, the consent dialog comes with its first answer chosen, and the arrows go from one
// answer to the other before they reach the link below them.
TEST_F(MainMenuTest, TheConsentDialogOpenedAgainChoosesYesAndTheArrowsKeepToTheAnswers) {
  AnsweredBefore();
  OpenMenu();
  Run(0.5f);
  At("Menu/MainScreen/Buttons/ServiceButtons/ConsentButton").GetComponent<engine::UIButton>()->Click();
  Run(1);
  ASSERT_TRUE(Shown("Dialogs/ConsentDialog"));
  EXPECT_EQ(Selected(), "Yes");
  struct Row {
    const char* key;
    const char* selected;
  };
  for (Row row : {Row{"Right", "No"}, Row{"Right", "No"}, Row{"Left", "Yes"}, Row{"pad:dpright", "No"},
                  Row{"Down", "Privacy"}}) {
    Key(row.key);
    EXPECT_EQ(Selected(), row.selected) << "after " << row.key;
  }
  Key("Up");
  EXPECT_TRUE(Selected() == "Yes" || Selected() == "No") << "the link leads back up to an answer, not "
                                                         << Selected();
  if (Selected() == "No") Key("Left");
  Key("Return");
  EXPECT_FALSE(Shown("Dialogs/ConsentDialog"));
  EXPECT_EQ(Store().GetInt("gcg"), 0);
}

TEST_F(MainMenuTest, BackAtTheFirstPositionOnlyClearsTheFlagAndTheUpgradeDialogBlocksIt) {
  AnsweredBefore();
  OpenMenu();
  Run(0.5f);
  Menu().currentPosition = 0;
  Menu().Back();
  EXPECT_FALSE(Menu().canBack);
  Run(0.5f);
  EXPECT_EQ(Menu().currentPosition, 0);

  Menu().canBack = true;
  Menu().currentPosition = 2;
  Menu().OpenUpgradeDialog();
  Menu().Back();
  EXPECT_TRUE(Menu().canBack) << "ignored while the upgrade dialog is open";
  Run(0.5f);
  EXPECT_EQ(Menu().currentPosition, 2);
}

TEST_F(MainMenuTest, CreditsOpenAndCloseWithTheMainButtonsBackAfterAMoment) {
  AnsweredBefore();
  OpenMenu();
  Run(0.5f);
  Menu().Credits();
  EXPECT_TRUE(Shown("Menu/MainScreen/Credits"));
  EXPECT_FALSE(Shown("Menu/MainScreen/Buttons"));
  Menu().Credits();
  EXPECT_FALSE(Shown("Menu/MainScreen/Credits"));
  Run(0.3f);
  EXPECT_FALSE(Shown("Menu/MainScreen/Buttons"));
  Run(0.15f);
  EXPECT_TRUE(Shown("Menu/MainScreen/Buttons"));
}

TEST_F(MainMenuTest, EnterWorksWhenTheCreditsOpenAndWhenTheyClose) {
  AnsweredBefore();
  OpenMenu();
  Run(0.5f);
  for (int i = 0; i < 6 && Selected() != "CreditsButton"; ++i) Key("Down");
  ASSERT_EQ(Selected(), "CreditsButton");
  Key("Return");
  ASSERT_TRUE(Shown("Menu/MainScreen/Credits"));
  EXPECT_EQ(Selected(), "CloseButton");
  Key("Return");
  EXPECT_FALSE(Shown("Menu/MainScreen/Credits"));
  Run(0.45f);
  EXPECT_EQ(Selected(), "CreditsButton") << "back on the button that opened them";
  Key("Return");
  EXPECT_TRUE(Shown("Menu/MainScreen/Credits"));
  Key("Return");
  Run(0.45f);
  Key("Up");
  ASSERT_NE(Selected(), "CreditsButton");

  const engine::Rect credits = *engine::GameUI().ScreenRectOf(At("Menu/MainScreen/Buttons/CreditsButton"));
  const engine::Vec2 centre{credits.x + credits.w / 2, credits.y + credits.h / 2};
  input->PointerDown(0, centre);  // a quick click: down and up within one frame
  input->PointerUp(0, centre);
  Frames(1);
  ASSERT_TRUE(Shown("Menu/MainScreen/Credits")) << "opened by a click";
  Key("Return");
  Run(0.45f);
  EXPECT_EQ(Selected(), "CreditsButton") << "closed by a key after a click";
}

TEST_F(MainMenuTest, TheRateButtonWaitsForTwoClearedStages) {
  AnsweredBefore();
  for (int played : {0, 1, 2}) {
    Store().SetInt("lplyd", played);
    Relaunch();
    Run(0.2f);
    EXPECT_EQ(Shown("Menu/MainScreen/Buttons/ServiceButtons/RateButton"), played >= 2) << played;
  }
}

}  // namespace
}  // namespace menu_test
