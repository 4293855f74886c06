// The HUD template's wiring, pressed the way a player presses it: taps on the pause button and the pause screen's
// buttons, the pause keys, and the on-screen controls reaching the hero through their relay.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/rect.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_follow.h"
#include "tests/game/hud/hud_fixture.h"

namespace hud_test {
namespace {

class HudControlsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    input = rt.GetSystem<engine::Input>();
    ui = &rt.AddSystem(std::make_unique<engine::UISystem>());
    StartStage();
  }

  // The centre of an element of the HUD, by its path under "HUDandMenus".
  engine::Vec2 Centre(const std::string& path) {
    engine::Transform* t = hud->transform().Find(path);
    if (!t) ADD_FAILURE() << "no " << path;
    std::optional<engine::Rect> r = t ? ui->ScreenRectOf(t->gameObject()) : std::nullopt;
    if (!r) {
      ADD_FAILURE() << path << " is not on the screen";
      return {};
    }
    return {r->x + r->w / 2, r->y + r->h / 2};
  }
  void Tap(const std::string& path) {
    const engine::Vec2 at = Centre(path);
    input->PointerDown(0, at);
    Frames(1);
    input->PointerUp(0, at);
    Frames(1);
  }
  void Key(const char* key) {
    input->Press(key);
    Frames(1);
    input->Release(key);
    Frames(1);
  }

  engine::Input* input = nullptr;
  engine::UISystem* ui = nullptr;
};

TEST_F(HudControlsTest, PauseButtonAndContinueButtonToggleThePause) {
  Tap("TouchControls/PauseButton");
  EXPECT_TRUE(HUDScript::paused);
  EXPECT_EQ(rt.time.timeScale, 0);
  Tap("PauseScreen/Panel/ContinueButton");
  EXPECT_FALSE(HUDScript::paused);
  EXPECT_EQ(rt.time.timeScale, 1);
}

TEST_F(HudControlsTest, TheResumeButtonAlsoWorksWhenContinueIsBlocked) {
  hud->canPause = false;  // as after a retry from the game over screen
  Tap("TouchControls/PauseButton");
  ASSERT_TRUE(HUDScript::paused);
  Tap("PauseScreen/Panel/ContinueButton");
  EXPECT_FALSE(HUDScript::paused) << "the pause screen never traps the player";
}

TEST_F(HudControlsTest, PauseKeysPauseAndResumeButNotAfterGameOver) {
  for (const char* key : {"P", "Escape", "pad:start"}) {
    Key(key);
    EXPECT_TRUE(HUDScript::paused) << key;
    EXPECT_EQ(rt.time.timeScale, 0) << key;
    Key(key);
    EXPECT_FALSE(HUDScript::paused) << key << " resumes too";
    EXPECT_EQ(rt.time.timeScale, 1) << key;
  }
  hud->canPause = false;  // game over or the stage's end
  Key("Escape");
  EXPECT_FALSE(HUDScript::paused);
}

TEST_F(HudControlsTest, ThePauseScreenTakesTheArrowsAndEnter) {
  Key("Escape");
  ASSERT_TRUE(HUDScript::paused);
  Key("Down");  // the first press selects a button, the next ones move
  ASSERT_NE(ui->selected(), nullptr) << "no on-screen control claims the keys while paused";
  for (int i = 0; i < 4 && ui->selected()->gameObject().name() != "ContinueButton"; ++i) Key("Up");
  ASSERT_EQ(ui->selected()->gameObject().name(), "ContinueButton");
  Key("Return");
  EXPECT_FALSE(HUDScript::paused);
}

TEST_F(HudControlsTest, PauseScreenSwitchesSoundAndMusic) {
  Tap("TouchControls/PauseButton");
  Tap("PauseScreen/Panel/SoundButton");
  EXPECT_EQ(GameMaster::isSoundOn, 1);
  EXPECT_EQ(store->GetInt("SoundOn"), 1);
  Tap("PauseScreen/Panel/MusicButton");
  EXPECT_EQ(GameMaster::isMusicOn, 1);
  EXPECT_EQ(store->GetInt("MusicOn"), 1);
}

TEST_F(HudControlsTest, MenuButtonLeavesAtNormalSpeed) {
  Tap("TouchControls/PauseButton");
  Tap("PauseScreen/Panel/MenuButton");
  EXPECT_EQ(rt.time.timeScale, 1);
  EXPECT_FALSE(HUDScript::paused);
}

TEST_F(HudControlsTest, OnScreenControlsDriveTheHero) {
  struct Row {
    const char* control;
    const char* key;  // its desktop binding, or null
    float hInput;
  };
  for (Row row : {Row{"Right", "D", 1}, Row{"Left", "A", -1}}) {
    const engine::Vec2 at = Centre(std::string("TouchControls/") + row.control);
    input->PointerDown(0, at);
    Frames(1);
    EXPECT_EQ(hero->hInput, row.hInput) << row.control;
    input->PointerUp(0, at);
    Frames(1);
    EXPECT_EQ(hero->hInput, 0) << row.control << " released";
    input->Press(row.key);
    Frames(1);
    EXPECT_EQ(hero->hInput, row.hInput) << row.key;
    input->Release(row.key);
    Frames(1);
    EXPECT_EQ(hero->hInput, 0) << row.key << " released";
  }
  const engine::Vec2 jump = Centre("TouchControls/Jump");
  input->PointerDown(0, jump);
  Frames(1);
  EXPECT_TRUE(hero->jumpisPressed);
  input->PointerUp(0, jump);
  Frames(1);
  EXPECT_FALSE(hero->jumpisPressed);
  // The jump keys are the same button, so a keyboard or gamepad player can stroke up out of water too.
  for (const char* key : {"W", "Space", "Up", "pad:a"}) {
    input->Press(key);
    Frames(1);
    EXPECT_TRUE(hero->jumpisPressed) << key;
    input->Release(key);
    Frames(1);
    EXPECT_FALSE(hero->jumpisPressed) << key << " released";
  }
}

TEST_F(HudControlsTest, PausingLetsGoOfAHeldDirection) {
  input->Press("Right");
  Frames(1);
  ASSERT_EQ(hero->hInput, 1);
  Tap("TouchControls/PauseButton");
  EXPECT_EQ(hero->hInput, 0) << "hidden controls let go";
  input->Release("Right");
}

// While the camera looks at a point of interest the direction control is ignored; when control returns, the hero
// takes the direction as it is held then, whatever changed meanwhile.
TEST_F(HudControlsTest, HeldDirectionIsReadAgainWhenTheCameraComesBack) {
  struct Row {
    const char* what;
    bool heldBefore, heldAfter;
    float hInput;  // once control is back
  };
  const Row rows[] = {{"let go during the hand-over", true, false, 0},
                      {"pressed during the hand-over", false, true, 1},
                      {"held throughout", true, true, 1}};
  for (const Row& row : rows) {
    if (row.heldBefore) input->Press("Right");
    Frames(1);
    game::CameraFollow::switchedFocus = true;
    Frames(1);
    if (row.heldBefore != row.heldAfter) row.heldAfter ? input->Press("Right") : input->Release("Right");
    Frames(2);
    EXPECT_EQ(hero->hInput, row.heldBefore ? 1 : 0) << row.what << ": ignored during the hand-over";
    game::CameraFollow::switchedFocus = false;
    Frames(1);
    EXPECT_EQ(hero->hInput, row.hInput) << row.what;
    input->Release("Right");
    Frames(1);
  }
}

}  // namespace
}  // namespace hud_test
