// The advert scheduler: readiness and offer times, transition adverts, rewarded payouts, and the network events.
#include "game/hud/level_scores.h"
#include "tests/game/services/ad_master_fixture.h"

namespace services_test {
namespace {

using game::AdMaster;
using game::GameMaster;

// Drives the scheduler frame by frame against two faked networks and reads back its flags, the
// shared call list, the coins and the store. Most tests begin with BootReady, so that the advert
// objects exist, then set what is loaded or cached, call a Show method and fire the network's
// event by hand. Payouts are checked a frame later, because the event itself only leaves them
// pending. Tests that loop over cases destroy the master, run a frame and reset the shared state
// before the next boot.
class AdMasterTest : public AdMasterFixture {
 protected:
  // A launch whose consent was given: 0.8 s after start the replay has requested everything.
  void BootReady() {
    BootAnswered(0);
    Run(1.0f);
    // ASSERT macros need a void function, and a failure here returns from BootReady only, not from
    // the calling test.
    ASSERT_NE(ads.rewarded(), nullptr);
  }
};

TEST_F(AdMasterTest, OffersWaitFromStartAndFlagsFollowTheNetworksEveryFrame) {
  Run(0.5f);  // some game time before the scheduler exists
  BootReady();
  // The scheduler starts on the first frame after the 0.5 s, at about 0.517 s, so coins are due
  // near 60.517 and the skip near 100.517. The 0.02 tolerance is a little over one frame.
  const float started = 0.5f + 1.0f / 60;
  EXPECT_NEAR(ad->nextCoinsIn, started + 60, 0.02f);
  EXPECT_NEAR(ad->nextSkipIn, started + 100, 0.02f);
  EXPECT_FALSE(ad->cbadRdyCoins || ad->cbadRdySkip || ad->admobRdyCoins);

  ads.cachedVideos.insert("Default");
  ads.rewarded()->loaded = true;
  Frames(1);
  EXPECT_TRUE(ad->cbadRdyCoins);
  EXPECT_FALSE(ad->cbadRdySkip);
  EXPECT_TRUE(ad->admobRdyCoins);
  // Swapping the cached location and unloading the advert shows that the flags fall as well as
  // rise.
  ads.cachedVideos = {"Level Complete"};
  ads.rewarded()->loaded = false;
  Frames(1);
  EXPECT_FALSE(ad->cbadRdyCoins);
  EXPECT_TRUE(ad->cbadRdySkip);
  EXPECT_FALSE(ad->admobRdyCoins);
}

TEST_F(AdMasterTest, NothingIsRequestedOnAFirstLaunchBeforeTheAnswer) {
  Boot();
  Run(2);
  EXPECT_TRUE(ads.interstitials.empty());
  EXPECT_TRUE(ads.rewardeds.empty());
  EXPECT_EQ(ads.calls, (Calls{"unit initialise"}));
  ad->ShowRewardCoin();
  ad->ShowInterstitialTransition();  // no advert objects yet: taken as not loaded
  EXPECT_EQ(ad->counterScene, 0);
  EXPECT_EQ(ads.calls.size(), 1u);
}

// Which network shows the transition advert, and what the counter becomes.
TEST_F(AdMasterTest, TransitionInterstitialTriesTheUnitNetworkThenTheLocationNetwork) {
  struct Case {
    const char* name;
    bool unitLoaded, locationCached;
    Calls shown;   // calls made by the transition
    int counter;   // counterScene afterwards, from 2
  };
  // The first row has both networks ready, so it proves the order of preference. A shown advert
  // sets the counter to 0 and asks the same network for its next one; with nothing ready the
  // counter keeps its 2.
  const Case cases[] = {
      {"unit loaded", true, true, {"unit interstitial show", "unit interstitial load"}, 0},
      {"location only", false, true, {"location show interstitial Quests", "location cache interstitial Quests"}, 0},
      {"nothing ready", false, false, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BootReady();
    ad->counterScene = 2;
    // Seeding the store as well lets the last row tell an untouched saved counter, still 2, from
    // one written back as 0.
    store().SetInt(game::keys::kCounterScene, 2);
    ads.interstitial()->loaded = c.unitLoaded;
    if (c.locationCached) ads.cachedInterstitials.insert("Quests");
    ads.calls.clear();
    ad->ShowInterstitialTransition();
    EXPECT_EQ(ads.calls, c.shown);
    EXPECT_EQ(ad->counterScene, c.counter);
    EXPECT_EQ(store().GetInt(game::keys::kCounterScene), c.counter);
    engine::Destroy(master);
    Frames(1);
    // After the first row "Quests" is still cached, since only a location show erases it; clearing
    // keeps one row's cache out of the next.
    ads.cachedInterstitials.clear();
    game::ResetSharedState();
  }
}

// The next-stage transition asks only when due and not right after a rewarded video.
TEST_F(AdMasterTest, NextStageShowsTheAdvertByCounterFrequencyAndSkipped) {
  struct Case {
    int counterScene;
    bool skipped;
    bool shown;
  };
  // With vfreq at 2, a counter of 1 is too early while 2 and 3 are due; the last row is due as
  // well but is held back by skipped.
  const Case cases[] = {{1, false, false}, {2, false, true}, {3, false, true}, {2, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "counterScene " << c.counterScene << " skipped " << c.skipped);
    BootReady();
    ASSERT_EQ(gm->vfreq, 2);
    ad->counterScene = c.counterScene;
    gm->skipped = c.skipped;
    ads.interstitial()->loaded = true;
    ads.calls.clear();
    gm->ToNextStage();
    Run(0.15f);
    EXPECT_EQ(ads.interstitial() && !ads.calls.empty() && ads.calls.front() == "unit interstitial show", c.shown);
    EXPECT_EQ(ad->counterScene, c.shown ? 0 : c.counterScene);
    engine::Destroy(master);
    Frames(1);
    game::ResetSharedState();
  }
}

TEST_F(AdMasterTest, CoinVideoWatchedOnTheUnitNetworkPaysOnTheNextFrameAndIsReplacedOnClose) {
  BootReady();
  GameMaster::totalCoins = 40;
  ads.rewarded()->loaded = true;
  // The pointer is kept because closing creates a replacement, which ads.rewarded() would then
  // return. The old object stays alive in ads.rewardeds.
  FakeRewarded* shown = ads.rewarded();
  ad->ShowRewardCoin();
  EXPECT_EQ(ads.calls.back(), "unit rewarded show");

  shown->onUserEarnedReward(1);
  shown->onUserEarnedReward(1);  // a second report before the frame pays nothing more
  EXPECT_FALSE(popup->activeSelf()) << "never paid inside the network's callback";
  Frames(1);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(GameMaster::totalCoins, 140);
  EXPECT_EQ(store().GetInt(game::keys::kTotalCoins), 140);
  // The next offer is counted from the payout, 30 s on, not the 60 s of a launch. The tight
  // tolerance holds because no frame has run since.
  EXPECT_NEAR(ad->nextCoinsIn, rt.time.time + 30, 1e-3f);
  EXPECT_TRUE(gm->skipped);
  Frames(3);
  EXPECT_EQ(GameMaster::totalCoins, 140);

  const size_t objects = ads.rewardeds.size();
  shown->onClosed();
  EXPECT_EQ(ads.rewardeds.size(), objects + 1) << "a fresh rewarded advert after every close";
  EXPECT_TRUE(log.Contains("requesting new ad"));
  ad->CloseReward();
  EXPECT_FALSE(popup->activeSelf());
}

TEST_F(AdMasterTest, AVideoClosedEarlyPaysNothingAndAFailedLoadIsNotRetried) {
  BootReady();
  const int coins = GameMaster::totalCoins;
  ads.rewarded()->loaded = true;
  ad->ShowRewardCoin();
  ads.rewarded()->onClosed();  // closed before its end: no earned-reward event
  Frames(2);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(GameMaster::totalCoins, coins);

  // Counted after the close has added its replacement, so only a retry after the failed load could
  // raise it.
  const size_t objects = ads.rewardeds.size();
  ads.rewarded()->onFailedToLoad("No fill");
  Run(5);
  EXPECT_FALSE(ad->admobRdyCoins);
  EXPECT_EQ(ads.rewardeds.size(), objects) << "no retry after a failed load";
}

TEST_F(AdMasterTest, SkipVideoPaysWithTheSkipSaveAndTheNextStage) {
  BootReady();
  ads.rewarded()->loaded = true;
  ad->ShowRewardSkip();
  ASSERT_TRUE(gm->canContinue);
  // This same event pays coins after ShowRewardCoin, so what is paid follows from the Show method
  // used, not from the event.
  ads.rewarded()->onUserEarnedReward(1);
  Frames(1);
  EXPECT_TRUE(game::LevelScores::doSaveSkip);
  EXPECT_FALSE(gm->canContinue) << "the next-stage transition is under way";
  EXPECT_TRUE(gm->skipped);
  EXPECT_NEAR(ad->nextSkipIn, rt.time.time + 30, 1e-3f);
  EXPECT_FALSE(popup->activeSelf()) << "a skip pays no coins";
}

TEST_F(AdMasterTest, SkipWithNoVideoReadyStillSparesTheNextTransition) {
  BootReady();
  ad->ShowRewardSkip();
  EXPECT_TRUE(gm->skipped);
  // This is the last of the boot's own requests, so finding it at the end of the list means the
  // skip added no call.
  EXPECT_EQ(ads.calls.back(), "location cache video Default") << "nothing shown";
}

TEST_F(AdMasterTest, LocationVideosAreShownThenCachedAgainAndPayByTheirLocation) {
  BootReady();
  ads.cachedVideos = {"Default", "Level Complete"};
  ads.calls.clear();
  ad->ShowRewardCoin();
  ad->ShowRewardSkip();
  EXPECT_EQ(ads.calls, (Calls{"location show video Default", "location cache video Default",
                              "location show video Level Complete", "location cache video Level Complete"}));

  ads.Complete("Quests", 5);  // any other location pays nothing
  Frames(1);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(game::LevelScores::doSaveSkip);

  // ShowRewardSkip was called last, yet "Default" still pays coins: the location named in the
  // event decides, not the latest Show call.
  ads.Complete("Default", 5);
  Frames(1);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_TRUE(log.Contains("did finish qeusts"));
  ads.Complete("Level Complete", 7);
  Frames(1);
  EXPECT_TRUE(log.Contains("idk...something else...skip..Level Complete7"));
  EXPECT_TRUE(game::LevelScores::doSaveSkip);
}

TEST_F(AdMasterTest, RewardedEventsWriteTheirLogLines) {
  BootReady();
  FakeRewarded* r = ads.rewarded();
  r->onLoaded();
  r->onOpening();
  r->onFailedToShow("busy");
  EXPECT_TRUE(log.Contains("rew ad loaded"));
  EXPECT_TRUE(log.Contains("HandleRewardedAdOpening event received"));
  EXPECT_TRUE(log.Contains("HandleRewardedAdFailedToShow event received with message: busy"));
}

}  // namespace
}  // namespace services_test
