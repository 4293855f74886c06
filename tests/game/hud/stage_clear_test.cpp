// The stage-clear sequence on the real HUD template: what it stores and when, the window, its stars with their
// sound and the screen at their times, and where the screen's button leads.
#include <limits>
#include <optional>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/log.h"
#include "engine/ui/ui_text.h"
#include "game/hud/level_scores.h"
#include "tests/frame_limit.h"
#include "tests/game/hud/hud_fixture.h"

namespace hud_test {
namespace {

using game::LevelScores;

class StageClearTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    LevelScores::ResetStatics();
    sounds = &rt.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingAudioBackend>()))
                  .backendAs<engine::RecordingAudioBackend>();
  }
  void TearDown() override {
    HudTest::TearDown();
    LevelScores::ResetStatics();
  }
  // The hero reaches the exit; the HUD's next frame starts the sequence. Returns the game time it started at.
  float ReachExit() {
    HUDScript::stageEnd = true;
    rt.Frame(kFrame);
    return rt.time.time;
  }
  void EndStage() {
    for (auto* go : {&gm->gameObject(), &hud->gameObject(), &hero->gameObject()}) engine::Destroy(go);
    Frames(1);
    sounds->Clear();
    LevelScores::ResetStatics();
  }

  engine::RecordingAudioBackend* sounds = nullptr;
};

// A wait ends on the first frame at or after its time, so each of the `waits` before a step may end a frame late.
void ExpectAt(std::optional<float> seen, float ideal, int waits, const std::string& what) {
  ASSERT_TRUE(seen) << what << " never appeared";
  EXPECT_GE(*seen, ideal - 1e-4f) << what;
  EXPECT_LE(*seen, ideal + waits * kFrame + 1e-4f) << what;
}

TEST_F(StageClearTest, WindowStarsAndScreenAppearAtTheirTimes) {
  struct Row {
    int starGet;
    int shown;       // stars shown on the window
    float screenAt;  // seconds after the sequence starts
  };
  for (Row row : {Row{0, 0, 2.1f}, Row{1, 1, 2.5f}, Row{2, 2, 2.9f}, Row{3, 3, 3.3f}, Row{4, 0, 2.1f}}) {
    const std::string label = std::to_string(row.starGet) + " stars collected";
    StartStage();
    hud->starGet = row.starGet;
    const float start = ReachExit();

    std::optional<float> window, screen, star[3];
    const engine::ObjectRef* stars[] = {&hud->bStar1, &hud->bStar2, &hud->bStar3};
    for (int f = 0; rt.time.time - start < 4.0f; ++f) {
      ASSERT_LT(f, test_support::FrameLimit(4)) << test_support::StoodStill(4);
      rt.Frame(kFrame);
      const float t = rt.time.time - start;
      if (!window && Shown(hud->stageClearWindow)) window = t;
      if (!screen && Shown(hud->stageClearScreen)) screen = t;
      for (int k = 0; k < 3; ++k)
        if (!star[k] && Shown(*stars[k])) star[k] = t;
    }
    ExpectAt(window, 1.2f, 2, label + ": window");
    for (int k = 0; k < 3; ++k) {
      if (k < row.shown)
        ExpectAt(star[k], 2.0f + 0.4f * k, k + 4, label + ": star " + std::to_string(k + 1));
      else
        EXPECT_FALSE(star[k]) << label << ": star " << k + 1;
    }
    ExpectAt(screen, row.screenAt, row.shown + 4, label + ": screen");

    EXPECT_EQ(sounds->CountOf("sounds/star_appear.wav"), row.shown) << label << ": one sound per star shown";
    int k = 0;
    for (const engine::RecordedSound& s : sounds->sounds())
      if (s.clip == "sounds/star_appear.wav") {
        ExpectAt(s.startTime - start, 2.0f + 0.4f * k, k + 4, label + ": star sound");
        ++k;
      }
    ASSERT_NE(sounds->Last("sounds/stage_clear.wav"), nullptr) << label;
    ExpectAt(sounds->Last("sounds/stage_clear.wav")->startTime - start, 1.2f, 2, label + ": the window's sound");
    EndStage();
  }
}

TEST_F(StageClearTest, SoundsOffShowsTheStarsSilently) {
  StartStage();
  GameMaster::isSoundOn = 1;
  hud->starGet = 3;
  ReachExit();
  Frames(240);
  EXPECT_TRUE(Shown(hud->bStar3));
  EXPECT_TRUE(Shown(hud->stageClearScreen));
  EXPECT_TRUE(sounds->sounds().empty());
}

// "lplyd" when the sequence starts; 0.2 s later the result for LevelScores, the hearts in memory and "cH".
TEST_F(StageClearTest, CountsTheClearThenHandsOnHeartsAndResult) {
  struct Row {
    int starGet;
    int starScore;
  };
  for (Row row : {Row{0, 4}, Row{1, 1}, Row{3, 3}, Row{5, 4}}) {
    const std::string label = std::to_string(row.starGet) + " stars collected";
    StartStage(2);
    gm->levelsPlayed = 6;
    GameMaster::currentHp = 5;
    hud->starGet = row.starGet;
    store->keys.clear();
    const float start = ReachExit();
    EXPECT_EQ(store->keys, std::vector<std::string>{"lplyd"}) << label;
    EXPECT_EQ(store->GetInt("lplyd"), 7) << label;
    EXPECT_EQ(gm->levelsPlayed, 7) << label;
    EXPECT_FALSE(LevelScores::doSave) << label;

    for (int f = 0; rt.time.time - start < 0.2f - 1e-4f; ++f) {
      ASSERT_LT(f, test_support::FrameLimit(0.2f)) << test_support::StoodStill(0.2f);
      EXPECT_EQ(store->keys.size(), 1u) << label << " at " << rt.time.time - start;
      rt.Frame(kFrame);
    }
    EXPECT_EQ(store->keys, (std::vector<std::string>{"lplyd", "cH"})) << label;
    EXPECT_EQ(store->GetInt("cH"), 2) << label;
    EXPECT_EQ(GameMaster::currentHp, 2) << label;
    EXPECT_TRUE(LevelScores::doSave) << label;
    EXPECT_EQ(LevelScores::starScore, row.starScore) << label;
    EndStage();
  }
}

// The window tells how the stage went: the coins picked up in it (not those owned), the hearts kept of the most
// the hero can have, and the best result with this clear, which says when it beats the stored one.
TEST_F(StageClearTest, TheWindowTalliesCoinsHeartsAndTheBestResult) {
  struct Row {
    int stored;   // the stage's entry when it started: 0 never cleared, 1 to 3 stars, 4 skipped
    int starGet;
    int coins;    // picked up in the stage
    int health, maxHp;
    const char* label;
    int bestShown;
  };
  const Row rows[] = {
      {0, 2, 14, 3, 3, "New best!", 2},  // a first clear
      {2, 1, 0, 1, 5, "Best", 2},        // worse than before: the stored best stands
      {2, 3, 31, 6, 6, "New best!", 3},
      {3, 3, 7, 2, 4, "Best", 3},        // as good as before is no new best
      {4, 0, 5, 3, 3, "Best", 0},        // skipped before, cleared without a star
      {4, 1, 5, 3, 3, "New best!", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.stored) + " stored, " + std::to_string(row.starGet) + " stars");
    HUDScript::coinsPickedUp = 40;  // from earlier stages of the launch
    StartStage(row.health);
    GameMaster::maxHp = row.maxHp;          // bought in the menu
    LevelScores::curStaScore = row.stored;  // as the stage's start read it
    HUDScript::coinsPickedUp += row.coins;
    hud->starGet = row.starGet;
    ReachExit();
    Frames(90);
    ASSERT_TRUE(Shown(hud->stageClearWindow));
    engine::Transform& tally = *hud->stageClearWindow.Get()->transform().Find("Panel/Tally");
    auto text = [&](const char* path) { return tally.Find(path)->gameObject().GetComponent<engine::UIText>()->text; };
    EXPECT_EQ(text("Gathered/Coins"), std::to_string(row.coins));
    EXPECT_EQ(text("Gathered/Hearts"), std::to_string(row.health) + " / " + std::to_string(row.maxHp));
    EXPECT_EQ(text("Best/Label"), row.label);
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(tally.Find("Best/Star" + std::to_string(k))->gameObject().activeSelf(), k <= row.bestShown) << k;
    EndStage();
  }
}

TEST_F(StageClearTest, NextStageOnTheLastStageGoesToTheMenu) {
  StartStage();
  gm->worldID = "Mountain";
  GameMaster::stageID = 14;
  rt.time.timeScale = 0.3f;
  engine::LogCapture log;
  hud->NextStage();
  EXPECT_TRUE(log.Contains("Hello")) << "the game master's way to the menu";
  EXPECT_EQ(GameMaster::menuPoint, 3) << "the menu opens on Mountain's stage list";
  EXPECT_EQ(rt.time.timeScale, 1);
  EXPECT_EQ(GameMaster::stageID, 14);
  EXPECT_FALSE(gm->canContinue) << "a way out of the stage has begun";
}

TEST_F(StageClearTest, NextStageGoesOnOnceHoweverOftenPressed) {
  StartStage();
  GameMaster::stageID = 5;
  rt.time.timeScale = 0;  // pressed with the game paused: the next stage must not start frozen
  hud->NextStage();
  hud->NextStage();
  for (int frame = 0; frame < 30; ++frame) rt.Frame(kFrame);  // past the advert check
  EXPECT_EQ(GameMaster::stageID, 6);
  EXPECT_EQ(rt.time.timeScale, 1);
  EXPECT_FALSE(gm->canContinue);
}

TEST_F(StageClearTest, ThePlayCountStopsAtTheLargestCountTheStoreHolds) {
  StartStage(2);
  gm->levelsPlayed = std::numeric_limits<int>::max();
  ReachExit();
  EXPECT_EQ(gm->levelsPlayed, std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetInt("lplyd"), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace hud_test
