// The game over sequence on the real HUD template, and the ways out of it: retry, restart by reload, a new life.
#include <optional>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "tests/frame_limit.h"
#include "tests/game/hud/hud_fixture.h"

namespace hud_test {
namespace {

class GameOverTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    sounds = &rt.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingAudioBackend>()))
                  .backendAs<engine::RecordingAudioBackend>();
  }
  void TearDown() override {
    rt.time.timeScale = 1;
    HudTest::TearDown();
  }
  // The last heart is lost as the hero loses it: game time slows to 0.3. The HUD notices in its next frame.
  // Returns the game time of that frame.
  float LoseAllHearts() {
    hero->health = 0;
    rt.time.timeScale = 0.3f;
    rt.Frame(kFrame);
    return rt.time.time;
  }
  // Until the game over screen is up.
  void ToGameOverScreen() {
    LoseAllHearts();
    for (int f = 0; f < 120 && !Shown(hud->gameOverScreen); ++f) rt.Frame(kFrame);
    ASSERT_TRUE(Shown(hud->gameOverScreen));
  }

  engine::RecordingAudioBackend* sounds = nullptr;
};

// 0.2 s of game time at 0.3 (about 0.67 s of real time), back to full speed, 0.6 s more, then the screen.
TEST_F(GameOverTest, SlowMotionPlaysOutThenTheScreenShows) {
  StartStage();
  hud->touchControls->SetActive(true);
  const float start = LoseAllHearts();
  EXPECT_FALSE(Shown(hud->touchControls));

  std::optional<float> fullSpeed, screen;
  double realStart = rt.time.realTime, realFullSpeed = 0;
  for (int f = 0; f < 180; ++f) {
    if (!fullSpeed) hud->touchControls->SetActive(true);  // the screen hides them again when it shows
    rt.Frame(kFrame);
    if (!fullSpeed && rt.time.timeScale == 1) {
      fullSpeed = rt.time.time - start;
      realFullSpeed = rt.time.realTime - realStart;
    }
    if (!screen && Shown(hud->gameOverScreen)) screen = rt.time.time - start;
    if (fullSpeed && !screen) {
      EXPECT_FALSE(Shown(hud->gameOverScreen));
    }
  }
  ASSERT_TRUE(fullSpeed);
  ASSERT_TRUE(screen);
  EXPECT_NEAR(*fullSpeed, 0.2f, 0.3f * kFrame + 1e-4f);
  EXPECT_NEAR(realFullSpeed, 0.2 / 0.3, kFrame + 1e-4);
  EXPECT_GE(*screen, 0.8f - 1e-4f);
  EXPECT_LE(*screen, 0.8f + 2 * kFrame + 1e-4f);
  EXPECT_FALSE(Shown(hud->touchControls));
  EXPECT_EQ(sounds->CountOf("sounds/game_over.wav"), 1);
  EXPECT_FALSE(hud->canGameOver);
  EXPECT_FALSE(hud->canPause);
}

TEST_F(GameOverTest, NoSoundWhenSoundEffectsAreOff) {
  StartStage();
  GameMaster::isSoundOn = 1;
  ToGameOverScreen();
  EXPECT_EQ(sounds->CountOf("sounds/game_over.wav"), 0);
}

TEST_F(GameOverTest, RetryWhileAliveDoesNothing) {
  StartStage(2);
  Frames(60);
  GameMaster::currentHp = 5;
  const size_t sequences = rt.scheduler.routineCount();
  hud->Retry();
  EXPECT_EQ(hero->health, 2);
  EXPECT_EQ(GameMaster::currentHp, 5);
  EXPECT_EQ(rt.scheduler.routineCount(), sequences) << "no respawn started";
  EXPECT_TRUE(hud->canGameOver);
}

TEST_F(GameOverTest, RetryTwiceRespawnsOnceWithThreeHeartsWhateverTheMaximum) {
  GameMaster::maxHp = 6;  // set before the hero is made, as boot would
  StartStage(6);
  ToGameOverScreen();
  hero->transform().SetPosition({30, 4, 0});
  hero->SetSpawnPoint();
  hero->transform().SetPosition({50, -3, 0});
  for (int k = 1; k <= 6; ++k) hud->Heart(k)->ResetTrigger("hu");
  const size_t sequences = rt.scheduler.routineCount();

  rt.time.timeScale = 0;  // still stopped (paused, or slowed by the death): the retry plays at normal speed
  hud->Retry();
  EXPECT_EQ(rt.time.timeScale, 1);
  EXPECT_EQ(rt.scheduler.routineCount(), sequences + 1) << "the hero's respawn";
  hud->Retry();
  EXPECT_EQ(rt.scheduler.routineCount(), sequences + 1) << "the second press finds the game over ended";
  EXPECT_TRUE(hud->canGameOver);
  EXPECT_FALSE(Shown(hud->gameOverScreen));
  EXPECT_EQ(rt.time.timeScale, 1);
  EXPECT_EQ(hero->health, 3);

  Frames(200);
  EXPECT_EQ(hero->health, 3);
  EXPECT_EQ(GameMaster::currentHp, 3);
  EXPECT_FALSE(hero->dead);
  EXPECT_NEAR(hero->transform().position().x, 30, 1e-4);
  EXPECT_NEAR(hero->transform().position().y, 6, 1e-4) << "2 above the spawn point";
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(Triggered(hud->Heart(k), "hu"), k <= 3) << "heart " << k;
  EXPECT_TRUE(Shown(hud->touchControls));
  EXPECT_TRUE(hud->canPause) << "the hero plays on, and may pause";
  EXPECT_FALSE(Shown(hud->gameOverScreen)) << "no second game over";
}

TEST_F(GameOverTest, RetryBeforeTheScreenKeepsItAway) {
  StartStage();
  LoseAllHearts();
  Frames(10);
  hud->Retry();
  Frames(120);
  EXPECT_FALSE(Shown(hud->gameOverScreen));
}

// The new life brings the hero back at his spawn point with 3 hearts, so he is not found dead again.
TEST_F(GameOverTest, ExtraLifeRevivesTheHeroAtTheSpawnPoint) {
  StartStage();
  ToGameOverScreen();
  hero->transform().SetPosition({12, 3, 0});
  hero->SetSpawnPoint();
  hero->transform().SetPosition({40, -8, 0});
  const float pressed = rt.time.time;

  hud->ExtraLife();
  hud->ExtraLife();
  for (int f = 0; rt.time.time - pressed < 1.0f - 1e-4f; ++f) {
    ASSERT_LT(f, test_support::FrameLimit(1)) << test_support::StoodStill(1);
    EXPECT_TRUE(Shown(hud->gameOverScreen));
    rt.Frame(kFrame);
  }
  EXPECT_FALSE(Shown(hud->gameOverScreen));
  EXPECT_TRUE(Shown(hud->touchControls));
  EXPECT_TRUE(hud->canGameOver);
  EXPECT_TRUE(hud->canPause);
  EXPECT_EQ(hero->health, 3);
  EXPECT_EQ(GameMaster::currentHp, 3);
  EXPECT_FALSE(WF_Controlls::giveExtraLife) << "the hero took up the new life";

  Frames(3 * 60);
  EXPECT_NEAR(hero->transform().position().x, 12, 1e-4);
  EXPECT_NEAR(hero->transform().position().y, 3, 1e-4) << "exactly at the spawn point";
  EXPECT_FALSE(hero->dead);
  EXPECT_TRUE(WF_Controlls::canGetHit);
  EXPECT_TRUE(hud->canGameOver) << "not taken for dead again";
  EXPECT_FALSE(Shown(hud->gameOverScreen));
  EXPECT_EQ(rt.time.timeScale, 1);
}

TEST_F(GameOverTest, ExtraLifeWithoutAGameOverDoesNothing) {
  StartStage(2);
  Frames(60);
  hud->ExtraLife();
  Frames(150);
  EXPECT_EQ(hero->health, 2);
}

}  // namespace
}  // namespace hud_test
