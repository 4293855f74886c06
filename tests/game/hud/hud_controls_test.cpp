// The HUD template's wiring, pressed the way a player presses it: taps on the pause button and the pause screen's
// buttons, the pause keys, and the on-screen controls reaching the hero through their relay.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/content/asset_cache.h"
#include "engine/core/api.h"
#include "game/hud/ui_sounds.h"
#include "engine/render/rect.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_follow.h"
#include "tests/game/hud/hud_fixture.h"

namespace hud_test {
namespace {

// Presses the HUD's buttons, keys and on-screen controls through the input system and checks what
// reaches HUDScript, GameMaster and the hero. SetUp adds the UI system before the stage starts;
// from then on a press goes into Input, a frame carries it to the UI or the key bindings, and the
// test reads the result from fields and statics. Tap and Key run one frame after the press and one
// after the release, so the outcome can be read as soon as they return. Tests that run several
// rows on one stage undo the pause and let go of held keys before the next row.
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
    // ADD_FAILURE, because ASSERT macros cannot be used in a function that returns a value. A
    // wrong path is reported here and again below as not on the screen, and the test goes on with
    // the point (0, 0).
    if (!t) ADD_FAILURE() << "no " << path;
    std::optional<engine::Rect> r = t ? ui->ScreenRectOf(t->gameObject()) : std::nullopt;
    if (!r) {
      ADD_FAILURE() << path << " is not on the screen";
      return {};
    }
    // In the screen coordinates the pointer calls take: a rect at x 600, y 10, 30 wide and 20 high
    // gives (615, 20).
    return {r->x + r->w / 2, r->y + r->h / 2};
  }
  // The point is worked out once, before the press, so the release lands on the same spot even if
  // the press moves or hides the element. The frame in between keeps press and release from
  // arriving together.
  void Tap(const std::string& path) {
    const engine::Vec2 at = Centre(path);
    input->PointerDown(0, at);
    Frames(1);
    input->PointerUp(0, at);
    Frames(1);
  }
  // The release is part of the job: tests press the same key twice in a row to pause and resume,
  // and the second press only counts as new if the key came up in between.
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
  // Frames run on while timeScale is 0, so the UI still takes this tap although game time stands
  // still.
  Tap("PauseScreen/Panel/ContinueButton");
  EXPECT_FALSE(HUDScript::paused);
  EXPECT_EQ(rt.time.timeScale, 1);
}

TEST_F(HudControlsTest, TheResumeButtonAlsoWorksWhenContinueIsBlocked) {
  // HUDScript::Continue does nothing while canPause is false, so this passes only if the
  // template's button resumes by a way that does not depend on that flag.
  hud->canPause = false;  // as after a retry from the game over screen
  Tap("TouchControls/PauseButton");
  ASSERT_TRUE(HUDScript::paused);
  Tap("PauseScreen/Panel/ContinueButton");
  EXPECT_FALSE(HUDScript::paused) << "the pause screen never traps the player";
}

// The keys pause whenever the pause button would: in play, not over the game over screen, and again once a retry
// has brought the hero back.
TEST_F(HudControlsTest, PauseKeysPauseAndResumeWheneverThePauseButtonWould) {
  // Two presses of one key make a full round, so each key starts from an unpaused game and a
  // failure names the key and the moment it belongs to.
  const auto eachKeyPausesAndResumes = [this](const char* when) {
    for (const char* key : {"P", "Escape", "pad:start"}) {
      Key(key);
      EXPECT_TRUE(HUDScript::paused) << key << " " << when;
      EXPECT_EQ(rt.time.timeScale, 0) << key << " " << when;
      Key(key);
      EXPECT_FALSE(HUDScript::paused) << key << " resumes too, " << when;
      EXPECT_EQ(rt.time.timeScale, 1) << key << " " << when;
    }
  };
  eachKeyPausesAndResumes("in play");

  hero->health = 0;
  rt.time.timeScale = 0.3f;  // as the hero sets it when he falls
  // The slow motion takes about 0.67 s of real time and the wait after it 0.6 s, some 76 frames in
  // all; 120 leaves room, and the assertion below catches a screen that did not come.
  for (int f = 0; f < 120 && !Shown(hud->gameOverScreen); ++f) Frames(1);
  ASSERT_TRUE(Shown(hud->gameOverScreen));
  Key("Escape");
  EXPECT_FALSE(HUDScript::paused) << "the game over screen waits for its answer";

  Tap("GameOverScreen/RetryButton");
  // The controls were hidden when the hearts ran out, so their return marks the end of the
  // respawn. Pausing before that would test a different state.
  for (int f = 0; f < 300 && !Shown(hud->touchControls); ++f) Frames(1);
  ASSERT_TRUE(Shown(hud->touchControls)) << "the hero is back";
  eachKeyPausesAndResumes("after a retry");
  input->LoseFocus();
  Frames(1);
  EXPECT_TRUE(HUDScript::paused) << "leaving the window pauses too";
}

TEST_F(HudControlsTest, TheBackKeyClosesTheCoinPopupAndPausesNothingUnderIt) {
  // A bare object is enough here, since the test only looks at whether it is active; assigning it
  // to the scheduler's coinreward makes it the open popup.
  engine::GameObject& popup = engine::CreateObject("CoinReward");
  ad->coinreward = &popup;
  for (const char* key : {"Escape", "pad:b"}) {
    popup.SetActive(true);
    Key("P");
    EXPECT_FALSE(HUDScript::paused) << "no pause under the popup";
    // One press may do one thing only: if the key that closes the popup also reached the pause,
    // the check two lines down would find the game paused.
    Key(key);
    EXPECT_FALSE(popup.activeSelf()) << key << " closes it";
    EXPECT_FALSE(HUDScript::paused);
  }
  Key("Escape");
  EXPECT_TRUE(HUDScript::paused) << "and then pauses again";
}

TEST_F(HudControlsTest, ThePauseScreenTakesTheArrowsAndEnter) {
  Key("Escape");
  ASSERT_TRUE(HUDScript::paused);
  Key("Down");  // the first press selects a button, the next ones move
  ASSERT_NE(ui->selected(), nullptr) << "no on-screen control claims the keys while paused";
  // The name is checked before each Up, so the loop stops on the button without passing it. The
  // limit of 4 ends the search if the button cannot be reached, and the assertion below reports
  // it.
  for (int i = 0; i < 4 && ui->selected()->gameObject().name() != "ContinueButton"; ++i) Key("Up");
  ASSERT_EQ(ui->selected()->gameObject().name(), "ContinueButton");
  Key("Return");
  EXPECT_FALSE(HUDScript::paused);
}

TEST_F(HudControlsTest, TheGameOverAndClearScreensComeWithTheirFirstWayOnChosen) {
  struct Row {
    engine::ObjectRef screen;
    const char* chosen;
  };
  hud->touchControls.Get()->SetActive(false);  // both screens come without the on-screen controls
  for (Row row : {Row{hud->gameOverScreen, "RetryButton"}, Row{hud->stageClearScreen, "NextButton"}}) {
    // Activating the screen directly skips the game over and stage clear sequences; only the
    // choice of the first button is under test. The frame lets the UI system make that choice.
    row.screen.Get()->SetActive(true);
    Frames(1);
    ASSERT_NE(ui->selected(), nullptr) << row.chosen;
    EXPECT_EQ(ui->selected()->gameObject().name(), row.chosen) << "Enter goes on at once";
    row.screen.Get()->SetActive(false);
  }
}

TEST_F(HudControlsTest, PauseScreenSwitchesSoundAndMusic) {
  Tap("TouchControls/PauseButton");
  Tap("PauseScreen/Panel/SoundButton");
  // The switch is inverted: 0 means sound on and 1 means off, both in the static and in the store,
  // so the first tap on a fresh game gives 1.
  EXPECT_EQ(GameMaster::isSoundOn, 1);
  EXPECT_EQ(store->GetInt("SoundOn"), 1);
  Tap("PauseScreen/Panel/MusicButton");
  EXPECT_EQ(GameMaster::isMusicOn, 1);
  EXPECT_EQ(store->GetInt("MusicOn"), 1);
}

TEST_F(HudControlsTest, MenuButtonLeavesAtNormalSpeed) {
  Tap("TouchControls/PauseButton");
  Tap("PauseScreen/Panel/MenuButton");
  // The pause left timeScale at 0; if the button did not restore it, the next scene would start
  // frozen.
  EXPECT_EQ(rt.time.timeScale, 1);
  EXPECT_FALSE(HUDScript::paused);
}

TEST_F(HudControlsTest, OnScreenControlsDriveTheHero) {
  struct Row {
    const char* control;
    const char* key;  // its desktop binding, or null
    float hInput;
  };
  // Pointer and key are tried one after the other, with a check for 0 in between, so a direction
  // left over from the touch cannot pass for the key's work.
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
  // The key stays down through the tap, so the 0 comes from the pause hiding the controls and not
  // from a release.
  Tap("TouchControls/PauseButton");
  EXPECT_EQ(hero->hInput, 0) << "hidden controls let go";
  input->Release("Right");
}

TEST_F(HudControlsTest, LosingTheWindowOpensThePauseScreenWhilePlaying) {
  struct Row {
    const char* what;
    bool pausedBefore;
    bool canPause;  // cleared by a game over and a stage clear
    bool pausedAfter;
  };
  const Row rows[] = {{"playing", false, true, true},
                      {"already paused: stays paused", true, true, true},
                      {"game over or stage clear: their screens stay", false, false, false}};
  for (const Row& row : rows) {
    // The pause is entered before canPause takes the row's value, since the row describes the
    // state at the moment the focus goes.
    if (row.pausedBefore) Tap("TouchControls/PauseButton");
    ASSERT_EQ(HUDScript::paused, row.pausedBefore) << row.what;
    hud->canPause = row.canPause;
    input->LoseFocus();
    Frames(1);
    // The second row shows that losing focus sets the pause and does not toggle it: a toggle would
    // resume a paused game.
    EXPECT_EQ(HUDScript::paused, row.pausedAfter) << row.what;
    EXPECT_EQ(rt.time.timeScale, row.pausedAfter ? 0 : 1) << row.what;
    EXPECT_EQ(Shown(hud->pauseScreen), row.pausedAfter) << row.what;
    // Puts the flag back and leaves the pause, so the next row starts in play.
    hud->canPause = true;
    if (HUDScript::paused) Tap("PauseScreen/Panel/ContinueButton");
  }
}

TEST_F(HudControlsTest, ThePauseScreenSwitchesForgivingJumpsAndStoresIt) {
  // A missing object or text component yields a visible placeholder, so the comparison fails with
  // a readable message and nothing dereferences null.
  auto label = [&] {
    engine::Transform* t = hud->transform().Find("PauseScreen/Panel/JumpAssistButton/Label");
    const auto* text = t ? t->gameObject().GetComponent<engine::UIText>() : nullptr;
    return text ? text->text : std::string("(no label)");
  };
  Tap("TouchControls/PauseButton");
  EXPECT_EQ(label(), "Forgiving jumps: on") << "on by default";
  Tap("PauseScreen/Panel/JumpAssistButton");
  // Stored inverted, like the sound switch: 1 means forgiving jumps are off, 0 that they are on.
  EXPECT_EQ(rt.store().GetInt("JumpAssist"), 1);
  EXPECT_FALSE(hero->forgivingJumps) << "the hero is told at once";
  EXPECT_EQ(label(), "Forgiving jumps: off");
  Tap("PauseScreen/Panel/JumpAssistButton");
  EXPECT_EQ(rt.store().GetInt("JumpAssist"), 0);
  EXPECT_TRUE(hero->forgivingJumps);
  EXPECT_EQ(label(), "Forgiving jumps: on");
}

// Every button clicks, and the pause screen opening is heard, however it opened; the sound switch mutes both.
TEST_F(HudControlsTest, ButtonsClickAndThePauseIsHeard) {
  auto& backend = rt.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingAudioBackend>()))
                      .backendAs<engine::RecordingAudioBackend>();
  engine::GameObject& master = gm->gameObject();
  // Makes a child of the master with its own source for one clip. The returned pointer refers to a
  // component the object holds, so it is good as long as that object lives.
  auto source = [&](const char* name, const char* clip) {
    engine::GameObject& go = engine::CreateObject(name);
    rt.objects.SetParent(go, &master);
    auto& s = go.AddComponent<engine::AudioSource>();
    s.clip = engine::Assets().Get<engine::AudioClip>(clip);
    return &s;
  };
  auto& sounds = master.AddComponent<game::UiSounds>();
  sounds.clickS = source("Click", "sounds/click.wav");
  sounds.pauseS = source("Pause", "sounds/pause.wav");
  Frames(1);
  struct Row {
    const char* what;
    int isSoundOn;
    // With sound on, the two taps give 2 clicks and the P key none; the pauses by button and by
    // key give 2 pause sounds, and resuming through Continue adds nothing.
    int clicks, pauses;  // heard after the pause button, Continue, then the P key
  };
  for (const Row row : {Row{"sound on", 0, 2, 2}, Row{"sound off", 1, 0, 0}}) {
    game::GameMaster::isSoundOn = row.isSoundOn;
    backend.Clear();
    Tap("TouchControls/PauseButton");
    Tap("PauseScreen/Panel/ContinueButton");
    Key("P");
    EXPECT_EQ(backend.CountOf("sounds/click.wav"), row.clicks) << row.what << ": the two buttons";
    EXPECT_EQ(backend.CountOf("sounds/pause.wav"), row.pauses) << row.what << ": the pause, by button and by key";
    // Resumes after the counts were read; the next row's Clear drops whatever this press recorded.
    Key("P");
  }
  game::GameMaster::isSoundOn = 0;
}

// Touch or mouse shows the on-screen controls; keys or a gamepad hide them, and they keep working hidden.
TEST_F(HudControlsTest, OnScreenControlsShowForTouchAndHideForKeys) {
  // Looks at the image component and not at the object's active flag, because a control that is
  // not drawn still has to take input.
  auto drawn = [&](const char* control) {
    engine::Transform* t = hud->transform().Find(std::string("TouchControls/") + control);
    const auto* image = t ? t->gameObject().GetComponent<engine::UIImage>() : nullptr;
    return image && image->isActiveAndEnabled();
  };
  // Taken while the control is drawn and used again at the end, when it is hidden.
  const engine::Vec2 at = Centre("TouchControls/Right");
  input->PointerDown(0, at);
  Frames(1);
  input->PointerUp(0, at);
  Frames(1);
  for (const char* c : {"Left", "Right", "Jump", "Punch", "Shoot"}) EXPECT_TRUE(drawn(c)) << c << " after a touch";
  Key("D");
  for (const char* c : {"Left", "Right", "Jump", "Punch", "Shoot"}) EXPECT_FALSE(drawn(c)) << c << " after a key";
  EXPECT_TRUE(drawn("PauseButton")) << "the pause button stays for the mouse";
  input->Press("pad:dpright");
  Frames(1);
  EXPECT_EQ(hero->hInput, 1) << "hidden controls still work";
  input->Release("pad:dpright");
  Frames(1);
  input->PointerDown(0, at);
  Frames(1);
  EXPECT_EQ(hero->hInput, 1) << "a touch where a hidden control sits presses it";
  EXPECT_TRUE(drawn("Right"));
  input->PointerUp(0, at);
  Frames(1);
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
    // Changes the key only when the row asks for it; in the row held throughout, the first press
    // simply lasts.
    if (row.heldBefore != row.heldAfter) row.heldAfter ? input->Press("Right") : input->Release("Right");
    Frames(2);
    // Row one: Right is held, so hInput is 1; letting go during the hand-over leaves it at 1, and
    // the first frame with control back brings it to 0.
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
