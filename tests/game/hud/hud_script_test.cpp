// The in-level HUD on the real HUD template: the stage start it counts, the hearts it fills, the counters and
// their pulses, the stars, the pause, the sound and music switches, the video buttons and the moments it notices
// (every heart lost, the exit).
#include "game/hud/hud_script.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/ui/ui_text.h"
#include "tests/frame_limit.h"
#include "tests/game/hud/hud_fixture.h"

namespace hud_test {
namespace {

// Drives HUDScript directly through its methods, fields and static flags, and reads the result
// from the template's objects, the store and the animator triggers. A test boots the master, makes
// the stage and runs a frame; the HUD starts in that frame, so whatever is set between MakeStage
// and the frame is what its start finds. Later changes work the same way: set a value, run a
// frame, look. Triggers stay set and the master outlives a HUD, so tests with several rows mostly
// destroy master, HUD and hero and run a frame before building the next set.
TEST_F(HudTest, StartCountsTheStageStartRevcBeforeCScene) {
  store->SetInt("revc", 4);
  store->SetInt("cScene", 1);
  Boot();
  MakeStage();
  gm->canContinue = false;
  gm->skipped = true;
  rt.Frame(kFrame);

  EXPECT_EQ(gm->revCounter, 5);
  EXPECT_EQ(ad->counterScene, 2);
  EXPECT_EQ(store->GetInt("revc"), 5);
  EXPECT_EQ(store->GetInt("cScene"), 2);
  EXPECT_EQ(store->keys, (std::vector<std::string>{"revc", "cScene"})) << "the start writes these two, in this order";
  EXPECT_TRUE(gm->canContinue);
  EXPECT_FALSE(gm->skipped);
  EXPECT_EQ(gm->songToPlay, 1) << "the template asks for stage song 1";
  EXPECT_EQ(gm->lastSong, 1);
}

// Both counters hold at 2147483647. Adding one there would overflow a signed int, which C++ leaves
// undefined.
TEST_F(HudTest, StartCountersStopAtTheLargestCountTheStoreHolds) {
  store->SetInt("revc", std::numeric_limits<int>::max());
  store->SetInt("cScene", std::numeric_limits<int>::max());
  Boot();
  MakeStage();
  rt.Frame(kFrame);
  EXPECT_EQ(store->GetInt("revc"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetInt("cScene"), std::numeric_limits<int>::max());
}

TEST_F(HudTest, EachNewHudCountsAgain) {
  StartStage();
  // Only the HUD and the hero go; the master stays, as between stages. Its counter therefore goes
  // on from 1 to 2, where a second Boot would have made a new one.
  engine::Destroy(&hud->gameObject());
  engine::Destroy(&hero->gameObject());
  Frames(1);
  MakeStage();
  Frames(1);
  EXPECT_EQ(gm->revCounter, 2);
  EXPECT_EQ(store->GetInt("revc"), 2);
  EXPECT_EQ(store->GetInt("cScene"), 2);
}

TEST_F(HudTest, ExtraHeartsFollowMaxHp) {
  struct Row {
    int maxHp;
    bool h4, h5, h6;
  };
  // The rows for 7 and 0 show that only 4, 5 and 6 bring extra hearts: a plain "at least 4" test
  // would light all three at 7.
  for (Row row : {Row{3, false, false, false}, Row{4, true, false, false}, Row{5, true, true, false},
                  Row{6, true, true, true}, Row{7, false, false, false}, Row{0, false, false, false}}) {
    Boot();
    // Set after Boot and before the HUD's first frame, because the HUD's start decides from it
    // which extra hearts to show.
    GameMaster::maxHp = row.maxHp;
    MakeStage();
    Frames(1);
    EXPECT_EQ(Shown(hud->heart4obj), row.h4) << "maxHp " << row.maxHp;
    EXPECT_EQ(Shown(hud->heart5obj), row.h5) << "maxHp " << row.maxHp;
    EXPECT_EQ(Shown(hud->heart6obj), row.h6) << "maxHp " << row.maxHp;
    for (auto* go : {&gm->gameObject(), &hud->gameObject(), &hero->gameObject()}) engine::Destroy(go);
    Frames(1);
  }
}

TEST_F(HudTest, RateButtonsAppearFromTheSecondClearedStage) {
  for (int played : {0, 1, 2, 7}) {
    Boot();
    gm->levelsPlayed = played;
    MakeStage();
    Frames(1);
    // Without this, an empty list would let the loop below pass without checking a single button.
    ASSERT_EQ(hud->rateButtons.size(), 3u);
    // More than one stage must have been played: 0 and 1 keep the buttons hidden, 2 and 7 show
    // them.
    for (const auto& rate : hud->rateButtons) EXPECT_EQ(Shown(rate), played > 1) << "levelsPlayed " << played;
    for (auto* go : {&gm->gameObject(), &hud->gameObject(), &hero->gameObject()}) engine::Destroy(go);
    Frames(1);
  }
}

// When each heart got its "hu", in game time after the HUD's start; nothing for hearts never filled.
std::vector<std::optional<float>> FillTimes(engine::Runtime& rt, HUDScript& hud, float start, float seconds) {
  // Seven entries so that heart k sits at index k; index 0 stays empty.
  std::vector<std::optional<float>> when(7);
  // Counts frames of kFrame, so the window equals that much game time only at normal speed: 1.5 s
  // is about 90 frames.
  const int frames = static_cast<int>(seconds / kFrame);
  for (int f = 0; f < frames; ++f) {
    rt.Frame(kFrame);
    // Only the first frame that finds the trigger counts. It stays set afterwards, so without the
    // check for an empty entry the time would move on with each frame.
    for (int k = 1; k <= 6; ++k)
      if (!when[k] && hud.Heart(k) && hud.Heart(k)->GetTrigger("hu")) when[k] = rt.time.time - start;
  }
  return when;
}

// 0.2 s, then 0.1 s per heart: a health of 3 fills hearts 1 to 3 at 0.3, 0.4 and 0.5 s. A wait ends on the first
// frame at or after its time, so each of the k + 1 waits before heart k may end up to one frame late.
void ExpectFilledAt(float when, int k, std::optional<float> previous) {
  // For heart 3 this gives 0.5 s, so it may fill from 0.5 s to 0.5 + 4/60, about 0.567 s. The 1e-4
  // absorbs float rounding.
  const float ideal = 0.2f + 0.1f * k;
  EXPECT_GE(when, ideal - 1e-4f) << "heart " << k;
  EXPECT_LE(when, ideal + (k + 1) * kFrame + 1e-4f) << "heart " << k;
  // The gap is checked too, since the window from the start widens with k: it must lie between 0.1
  // s and one frame more, about 0.117 s. Heart 1 has no predecessor.
  if (previous) {
    EXPECT_GE(when - *previous, 0.1f - 1e-4f) << "heart " << k;
    EXPECT_LE(when - *previous, 0.1f + kFrame + 1e-4f) << "heart " << k;
  }
}

TEST_F(HudTest, HeartsFillOneByOneUpToTheHealth) {
  struct Row {
    int health;
    int filled;  // hearts 1 to this many fill; the others are left alone
  };
  // Health 7 is outside the six hearts and fills five, leaving heart 6 alone even though maxHp
  // shows it.
  for (Row row : {Row{0, 0}, Row{1, 1}, Row{3, 3}, Row{5, 5}, Row{6, 6}, Row{7, 5}}) {
    Boot();
    GameMaster::maxHp = 6;
    MakeStage(row.health);
    const float start = rt.time.time;  // the HUD starts, and its sequence begins, in the next frame
    // Heart 6 is due at 0.8 s and at the latest about 0.917 s, so 1.5 s is long enough to see it
    // fill and to trust that a missing heart was left out.
    auto when = FillTimes(rt, *hud, start, 1.5f);
    for (int k = 1; k <= 6; ++k) {
      if (k > row.filled) {
        EXPECT_FALSE(when[k]) << "health " << row.health << ", heart " << k;
        continue;
      }
      ASSERT_TRUE(when[k]) << "health " << row.health << ", heart " << k;
      ExpectFilledAt(*when[k], k, k > 1 ? when[k - 1] : std::nullopt);
    }
    for (auto* go : {&gm->gameObject(), &hud->gameObject(), &hero->gameObject()}) engine::Destroy(go);
    Frames(1);
  }
}

TEST_F(HudTest, RespawnFillsTheHeartsAgain) {
  StartStage(3);
  // One second lets the start's own filling finish, heart 3 coming by about 0.567 s; otherwise its
  // late triggers would be taken for the respawn's.
  Frames(60);
  // The triggers from the start are still set and would read as filled in the first frame.
  for (int k = 1; k <= 3; ++k) hud->Heart(k)->ResetTrigger("hu");
  hud->RespawnHP();
  const float start = rt.time.time;
  auto when = FillTimes(rt, *hud, start, 1.0f);
  for (int k = 1; k <= 3; ++k) {
    ASSERT_TRUE(when[k]) << "heart " << k;
    ExpectFilledAt(*when[k], k, k > 1 ? when[k - 1] : std::nullopt);
  }
  // A fourth heart would have filled by about 0.683 s, inside the 1 s watched, so its absence
  // means something.
  EXPECT_FALSE(when[4]);
}

TEST_F(HudTest, CountersShowTheCoinsOwnedAndTheStones) {
  struct Row {
    int coins, ammo, maxAmmo;
    const char* coinText;
    const char* ammoText;
  };
  StartStage();
  for (Row row : {Row{0, 0, 5, "0", "0 / 5"}, Row{1234, 3, 10, "1234", "3 / 10"}, Row{7, 20, 20, "7", "20 / 20"}}) {
    GameMaster::totalCoins = row.coins;
    GameMaster::maxAmmo = row.maxAmmo;
    WF_Controlls::ammoCount = row.ammo;
    // The HUD reads the statics anew as frames pass, so setting them is enough and no method has
    // to be called.
    Frames(1);
    EXPECT_EQ(hud->coinText->text, row.coinText);
    EXPECT_EQ(hud->ammoText->text, row.ammoText);
  }
}

TEST_F(HudTest, PickupFlagsPulseTheirCounterOnceAndAreConsumed) {
  struct Row {
    bool coin, sling;
  };
  for (Row row : {Row{true, false}, Row{false, true}, Row{true, true}, Row{false, false}}) {
    // A new HUD for each row: a "pu" set by the row before would still be there and spoil the rows
    // that expect none.
    StartStage();
    HUDScript::CoinCollect = row.coin;
    HUDScript::SlingCollect = row.sling;
    Frames(1);
    EXPECT_EQ(Triggered(hud->coinCounter, "pu"), row.coin);
    EXPECT_EQ(Triggered(hud->slingCounter, "pu"), row.sling);
    EXPECT_FALSE(HUDScript::CoinCollect);
    EXPECT_FALSE(HUDScript::SlingCollect);
    for (auto* go : {&gm->gameObject(), &hud->gameObject(), &hero->gameObject()}) engine::Destroy(go);
    Frames(1);
  }
}

TEST_F(HudTest, StarsLightTheirSlotsInTurnAndAFourthStillCounts) {
  StartStage();
  const engine::Ref<engine::Animator>* slots[] = {&hud->uistar1, &hud->uistar2, &hud->uistar3};
  for (int star = 1; star <= 4; ++star) {
    hud->StarUp();
    EXPECT_EQ(hud->starGet, star);
    // After star 2, slots 1 and 2 are lit and slot 3 is not. Star 4 has no slot of its own, so the
    // count rises while the three triggers stay as they are.
    for (int s = 0; s < 3; ++s)
      EXPECT_EQ(Triggered(*slots[s], "su"), s < star) << "after star " << star << ", slot " << s + 1;
  }
}

TEST_F(HudTest, PauseTogglesTimeScaleScreenAndControls) {
  StartStage();
  hud->Pause();
  EXPECT_TRUE(HUDScript::paused);
  EXPECT_EQ(rt.time.timeScale, 0);
  EXPECT_TRUE(Shown(hud->pauseScreen));
  EXPECT_FALSE(Shown(hud->touchControls));

  const float frozen = rt.time.time;
  Frames(30);
  // Exact equality is right here: at a timeScale of 0 nothing is added to game time, however many
  // frames run.
  EXPECT_EQ(rt.time.time, frozen) << "game time stands still while paused";

  hud->Pause();
  EXPECT_FALSE(HUDScript::paused);
  EXPECT_EQ(rt.time.timeScale, 1);
  EXPECT_FALSE(Shown(hud->pauseScreen));
  EXPECT_TRUE(Shown(hud->touchControls));
}

TEST_F(HudTest, ContinueIsBlockedAfterGameOverAndTheStageEndButPauseStillToggles) {
  enum class Blocker { None, GameOver, StageEnd };
  for (Blocker blocker : {Blocker::None, Blocker::GameOver, Blocker::StageEnd}) {
    StartStage();
    if (blocker == Blocker::GameOver) hero->health = 0;
    if (blocker == Blocker::StageEnd) HUDScript::stageEnd = true;
    Frames(1);
    const bool open = blocker == Blocker::None;
    EXPECT_EQ(hud->canPause, open);

    // In the open case this pauses the game; in the blocked cases it must leave it running, and
    // Pause below does it instead.
    hud->Continue();
    EXPECT_EQ(HUDScript::paused, open) << "Continue toggles only while it may";
    if (!open) {
      hud->Pause();
      EXPECT_TRUE(HUDScript::paused) << "Pause itself is never blocked";
      EXPECT_EQ(rt.time.timeScale, 0);
    }
    // All three rows arrive here paused, so this call resumes. The speed and the statics are then
    // reset, because a game over or stage end would otherwise carry into the next row.
    hud->Pause();
    rt.time.timeScale = 1;
    ResetShared();
    for (auto* go : {&gm->gameObject(), &hud->gameObject(), &hero->gameObject()}) engine::Destroy(go);
    Frames(1);
  }
}

TEST_F(HudTest, AllHeartsLostIsNoticedOnce) {
  StartStage();
  hero->health = 0;
  Frames(1);
  EXPECT_FALSE(hud->canGameOver);
  EXPECT_FALSE(hud->canPause);
  EXPECT_TRUE(hero->dead);
  EXPECT_FALSE(Shown(hud->touchControls));

  // Switched on by hand as a probe: if the HUD handled the loss in each frame, it would hide them
  // again. Five frames, about 0.08 s, end well before the game over screen, which hides them as
  // well.
  hud->touchControls->SetActive(true);
  Frames(5);
  EXPECT_TRUE(Shown(hud->touchControls)) << "the loss is acted on once, not every frame";
}

TEST_F(HudTest, ExitEndsTheStageForTheHud) {
  StartStage();
  HUDScript::stageEnd = true;
  Frames(1);
  // The HUD clears the flag as it acts on it, so the exit is handled once and does not carry into
  // the next stage.
  EXPECT_FALSE(HUDScript::stageEnd);
  EXPECT_FALSE(WF_Controlls::canGetHit);
  EXPECT_FALSE(hud->canPause);
  EXPECT_FALSE(Shown(hud->touchControls));
}

TEST_F(HudTest, SwitchesToggleAndStoreAtOnce) {
  struct Row {
    int before, after;
  };
  // 2 is not a value the switch produces; it goes to 0, so a stray nonzero number in the store
  // counts as 1 does.
  StartStage();
  for (Row row : {Row{0, 1}, Row{1, 0}, Row{2, 0}}) {
    GameMaster::isSoundOn = row.before;
    GameMaster::isMusicOn = row.before;
    store->keys.clear();
    hud->SoundBUT();
    EXPECT_EQ(GameMaster::isSoundOn, row.after);
    EXPECT_EQ(store->GetInt("SoundOn"), row.after);
    hud->MusicBUT();
    EXPECT_EQ(GameMaster::isMusicOn, row.after);
    EXPECT_EQ(store->GetInt("MusicOn"), row.after);
    EXPECT_EQ(store->keys, (std::vector<std::string>{"SoundOn", "MusicOn"}));
  }
}

TEST_F(HudTest, MenuLeavesAtNormalSpeedAndEndsThePause) {
  StartStage();
  hud->Pause();
  // Counted after Pause, so the increase below can only come from Menu. The transition runs as a
  // routine over later frames, which this test does not wait for.
  const size_t before = rt.scheduler.routineCount();
  hud->Menu();
  EXPECT_EQ(rt.time.timeScale, 1);
  EXPECT_FALSE(HUDScript::paused) << "the next stage starts unpaused";
  EXPECT_GT(rt.scheduler.routineCount(), before) << "the game master's way to the menu is under way";
}

TEST_F(HudTest, CoinVideoButtonAppearsOnceAVideoIsReadyAndStays) {
  struct Row {
    bool cbad, admob, past;
    bool shown;
  };
  // The offer needs a video from either source and its time to have come: one source is enough in
  // rows two and three, and in row four both are ready but the offer is 10 s away.
  for (Row row : {Row{false, false, true, false}, Row{true, false, true, true}, Row{false, true, true, true},
                  Row{true, true, false, false}}) {
    if (row.cbad) ads.cachedVideos.insert("Default");
    StartStage();
    ad->admobRdyCoins = row.admob;
    // Must follow StartStage, because the scheduler's start sets this time to 60 s ahead.
    ad->nextCoinsIn = rt.time.time + (row.past ? -1.0f : 10.0f);
    Frames(1);
    EXPECT_EQ(Shown(hud->rewCoinsButton), row.shown) << row.cbad << row.admob << row.past;
    // Takes the videos away again; a button that was shown has to stay, so a player does not see
    // it vanish.
    ads.cachedVideos.clear();
    ad->admobRdyCoins = false;
    Frames(1);
    EXPECT_EQ(Shown(hud->rewCoinsButton), row.shown) << "the HUD never hides it";
    for (auto* go : {&gm->gameObject(), &hud->gameObject(), &hero->gameObject()}) engine::Destroy(go);
    Frames(1);
  }
}

// The HUD's coin button shows the coin video when one is ready, and nothing when none is: the reward comes from
// the watched video alone.
TEST_F(HudTest, TheCoinButtonShowsTheCoinVideoOnlyWhenOneIsReady) {
  StartStage();
  ads.calls.clear();
  hud->CoinReward();
  EXPECT_TRUE(ads.calls.empty()) << "no video ready, nothing shown";
  ads.cachedVideos.insert(game::AdMaster::kCoinsLocation);
  // No frame has run since the video was added, so this cannot depend on a flag refreshed per
  // frame. The coin offer is not yet due either: the button's action asks only for a video.
  hud->CoinReward();
  EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "location show video " + game::AdMaster::kCoinsLocation), 1);
}

// The game over screen's Skip follows the same readiness, and is never offered on a world's last stage.
TEST_F(HudTest, SkipButtonsFollowTheReadinessExceptOnTheLastStage) {
  struct Row {
    int stage;
    bool cbad, admob, past;
    bool shownBefore;  // the HUD's skip buttons as the content left them
    bool shown;
    bool gameOverSkip;
  };
  // Three rules come out of the rows. Not ready or not due hides the HUD's buttons on either
  // stage; ready shows them on stage 3; ready on stage 14 leaves them as they were, so the fifth
  // row stays hidden and the sixth stays shown. The game over Skip has no such middle case: on
  // stage 14 it is hidden whatever the readiness.
  const Row rows[] = {
      {3, true, false, true, false, true, true},    {3, false, true, true, false, true, true},
      {3, true, true, false, true, false, false},   {3, false, false, true, true, false, false},
      {14, true, false, true, false, false, false}, {14, true, false, true, true, true, false},
      {14, false, false, true, true, false, false},
  };
  for (const Row& row : rows) {
    // Cached from the start, so the scheduler's flag is right whichever of it and the HUD comes first in a frame.
    if (row.cbad) ads.cachedVideos.insert("Level Complete");
    StartStage();
    GameMaster::stageID = row.stage;
    hud->lvlSkipButtons->SetActive(row.shownBefore);
    engine::GameObject& gameOverSkip = hud->transform().Find("GameOverScreen/SkipButton")->gameObject();
    // Set to the opposite of what the row expects, so the check passes only if the HUD changed it.
    gameOverSkip.SetActive(!row.gameOverSkip);
    ad->admobRdyCoins = row.admob;
    ad->nextSkipIn = rt.time.time + (row.past ? -1.0f : 10.0f);
    Frames(1);
    EXPECT_EQ(Shown(hud->lvlSkipButtons), row.shown)
        << "stage " << row.stage << " ready " << row.cbad << row.admob << " past " << row.past;
    EXPECT_EQ(gameOverSkip.activeSelf(), row.gameOverSkip)
        << "game over, stage " << row.stage << " ready " << row.cbad << row.admob << " past " << row.past;
    ads.cachedVideos.clear();
    for (auto* go : {&gm->gameObject(), &hud->gameObject(), &hero->gameObject()}) engine::Destroy(go);
    Frames(1);
  }
}

TEST_F(HudTest, NoVideoIsOfferedInTheFirstMinuteOfARun) {
  StartStage();
  // The video is ready from the beginning, so time alone holds the offers back.
  ad->admobRdyCoins = true;
  // Coarse frames of 0.1 s keep the minute short to run. The frame limit fails the test if game
  // time stops advancing, where the loop would otherwise not end.
  for (int f = 0; rt.time.time < 59; ++f) {
    ASSERT_LT(f, test_support::FrameLimit(59, 0.1f)) << test_support::StoodStill(59);
    rt.Frame(0.1f);
  }
  EXPECT_FALSE(Shown(hud->rewCoinsButton));
  for (int f = 0; rt.time.time < 61; ++f) {
    ASSERT_LT(f, test_support::FrameLimit(2, 0.1f)) << test_support::StoodStill(2);
    rt.Frame(0.1f);
  }
  EXPECT_TRUE(Shown(hud->rewCoinsButton));
  EXPECT_FALSE(Shown(hud->lvlSkipButtons)) << "the skip offer waits 100 s";
}

TEST_F(HudTest, SchedulerStartReadsItsCounterAndConsent) {
  store->SetInt("cScene", 3);
  store->SetInt("gcg", 1);
  Boot();
  // Read from the store and not raised: the HUD's start is what adds one, and this test makes no
  // HUD.
  EXPECT_EQ(ad->counterScene, 3);
  EXPECT_EQ(ad->userConsentGiven, 1);
  // Boot runs one frame, about 0.017 s, so the tolerance of 0.05 s covers the gap between the
  // scheduler's start and this reading.
  EXPECT_NEAR(ad->nextCoinsIn, rt.time.time + 60, 0.05f);
  EXPECT_NEAR(ad->nextSkipIn, rt.time.time + 100, 0.05f);
  EXPECT_FALSE(ad->cbadRdyCoins || ad->cbadRdySkip || ad->admobRdyCoins);
}

TEST_F(HudTest, SkipRequestSparesTheNextTransitionItsAdvertEvenWithoutAVideo) {
  StartStage();
  // Cleared first, so the true below can only come from SkipLevel. No video is cached, which shows
  // that the flag is set by the request itself.
  gm->skipped = false;
  hud->SkipLevel();
  EXPECT_TRUE(gm->skipped);
  hud->CoinReward();
  EXPECT_FALSE(Shown(hud->rewCoinsButton));
}

}  // namespace
}  // namespace hud_test
