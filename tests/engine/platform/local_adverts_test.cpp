// The desktop advert networks: load times and fill, the full-screen advert's countdowns and its payouts.
#include "engine/platform/local_adverts.h"

#include <gtest/gtest.h>

namespace {

using engine::AdFill;
using engine::AdvertScreenState;
using engine::LocalAdverts;
using engine::LocalAdSettings;

// Drives the local advert networks with a clock the tests move by hand. A LocalAdverts holds the
// settings and the advert on screen, a network built over it hands out adverts, and Advance moves
// both the loading and the on-screen countdown. Load or a Cache call therefore comes first, then
// Advance, then Show, then Advance and Close. Events writes the callbacks down in order, so one
// list of strings can stand for an advert's whole life.
struct Events {
  std::vector<std::string> seen;
  // The callbacks keep a pointer to this Events, so it must stay where it is for as long as the
  // advert may call them.
  void Attach(engine::UnitRewardedAd& ad) {
    ad.onLoaded = [this] { seen.push_back("loaded"); };
    ad.onFailedToLoad = [this](const std::string& m) { seen.push_back("failed to load: " + m); };
    ad.onOpening = [this] { seen.push_back("opening"); };
    ad.onFailedToShow = [this](const std::string&) { seen.push_back("failed to show"); };
    ad.onUserEarnedReward = [this](int) { seen.push_back("earned"); };
    ad.onClosed = [this] { seen.push_back("closed"); };
  }
};

TEST(LocalAdvertsTest, SettingsReadFromTheirTexts) {
  struct Case {
    const char *fill, *load;
    AdFill wantFill;
    float wantLoad;
  };
  const Case cases[] = {
      {nullptr, nullptr, AdFill::Always, LocalAdSettings::kDefaultLoadSeconds},
      {"never", "0", AdFill::Never, 0},
      {"fail", "2.5", AdFill::Fail, 2.5f},
      {"sometimes", "-1", AdFill::Always, LocalAdSettings::kDefaultLoadSeconds},  // bad texts keep the defaults
      {"always", "3s", AdFill::Always, LocalAdSettings::kDefaultLoadSeconds},
  };
  for (const Case& c : cases) {
    LocalAdSettings s = LocalAdSettings::FromText(c.fill, c.load);
    EXPECT_EQ(s.fill, c.wantFill) << (c.fill ? c.fill : "(none)");
    EXPECT_FLOAT_EQ(s.loadSeconds, c.wantLoad);
  }
  // With no fill text the third argument decides, so a caller can start from something other than
  // Always.
  EXPECT_EQ(LocalAdSettings::FromText(nullptr, nullptr, AdFill::Never).fill, AdFill::Never);
}

// Each fill setting through a whole rewarded advert: load, show, watch to the end, close.
TEST(LocalAdvertsTest, UnitRewardedAdvertByFill) {
  struct Case {
    AdFill fill;
    bool loaded;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {AdFill::Always, true, {"loaded", "opening", "earned", "closed"}},
      {AdFill::Never, false, {"failed to load: No fill", "failed to show"}},
      {AdFill::Fail, true, {"loaded", "failed to show"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fill));
    LocalAdverts adverts({.fill = c.fill, .loadSeconds = 1});
    engine::LocalUnitAdNetwork network(adverts);
    auto ad = network.CreateRewarded("unit");
    Events events;
    events.Attach(*ad);
    ad->Load({});
    // 0.9 s falls short of the 1 s load and the next 0.2 s brings the total to 1.1 s, so neither
    // check depends on an exact float sum.
    adverts.Advance(0.9f);
    EXPECT_FALSE(ad->IsLoaded()) << "still loading";
    adverts.Advance(0.2f);
    // Never already fails at the load, while Fail loads normally and is refused only when shown.
    EXPECT_EQ(ad->IsLoaded(), c.loaded);
    ad->Show();
    // For the two failing fills no advert is up by now, so this and Close must add nothing to the
    // list.
    adverts.Advance(AdvertScreenState::kRewardedLength);
    adverts.Close();
    EXPECT_EQ(events.seen, c.events);
    EXPECT_EQ(adverts.screen(), nullptr);
    EXPECT_FALSE(ad->IsLoaded()) << "an advert is shown once";
  }
}

TEST(LocalAdvertsTest, ARewardedVideoClosedEarlyPaysNothingAndAnInterstitialClosesAfterThreeSeconds) {
  LocalAdverts adverts({.fill = AdFill::Always, .loadSeconds = 0});
  engine::LocalUnitAdNetwork network(adverts);
  auto video = network.CreateRewarded("unit");
  Events events;
  events.Attach(*video);
  video->Load({});
  adverts.Advance(0);
  video->Show();
  // The countdown still shows a second here, so Close comes before the reward is due and "earned"
  // must be absent.
  adverts.Advance(4.9f);
  ASSERT_NE(adverts.screen(), nullptr);
  EXPECT_EQ(adverts.screen()->secondsLeft(), 1);
  adverts.Close();
  EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded", "opening", "closed"}));

  auto card = network.CreateInterstitial("unit");
  // The extra "npa" set to "1" must reach the screen as an advert that is not personalised.
  card->Load({.extras = {{"npa", "1"}}});
  adverts.Advance(0);
  card->Show();
  ASSERT_NE(adverts.screen(), nullptr);
  EXPECT_FALSE(adverts.screen()->personalised);
  adverts.Advance(2.9f);
  adverts.Close();
  EXPECT_NE(adverts.screen(), nullptr) << "not closable before 3 s";
  adverts.Advance(0.2f);
  adverts.Close();
  EXPECT_EQ(adverts.screen(), nullptr);
}

TEST(LocalAdvertsTest, LocationNetworkCachesShowsOnceAndReportsCompletions) {
  LocalAdverts adverts({.fill = AdFill::Always, .loadSeconds = 1});
  engine::LocalLocationAdNetwork network(adverts);
  std::vector<std::pair<std::string, int>> completed;
  int id = network.SubscribeRewardedVideoCompleted([&](const std::string& at, int amount) {
    completed.emplace_back(at, amount);
  });
  network.CacheRewardedVideo("Default");
  network.CacheInterstitial("Quests");
  EXPECT_FALSE(network.HasRewardedVideo("Default"));
  adverts.Advance(1);
  EXPECT_TRUE(network.HasRewardedVideo("Default"));
  EXPECT_TRUE(network.HasInterstitial("Quests"));
  // Caching is kept per location, and nothing was cached for this one.
  EXPECT_FALSE(network.HasRewardedVideo("Level Complete"));

  network.ShowRewardedVideo("Default");
  // The cached video is used up as soon as it is shown, before it has been watched or closed.
  EXPECT_FALSE(network.HasRewardedVideo("Default")) << "shown once";
  adverts.Advance(AdvertScreenState::kRewardedLength);
  adverts.Close();
  EXPECT_EQ(completed, (std::vector<std::pair<std::string, int>>{{"Default", 100}}));

  network.Unsubscribe(id);
  network.CacheRewardedVideo("Default");
  adverts.Advance(1);
  network.ShowRewardedVideo("Default");
  adverts.Advance(AdvertScreenState::kRewardedLength);
  EXPECT_EQ(completed.size(), 1u);

  // The two consents are kept apart, so adding the second leaves the first in force.
  network.AddDataUseConsent(engine::DataUseConsent::GdprNonBehavioral);
  network.AddDataUseConsent(engine::DataUseConsent::CcpaOptOutSale);
  EXPECT_EQ(network.gdpr(), engine::DataUseConsent::GdprNonBehavioral);
  EXPECT_EQ(network.ccpa(), engine::DataUseConsent::CcpaOptOutSale);

  LocalAdverts empty({.fill = AdFill::Never, .loadSeconds = 0});
  engine::LocalLocationAdNetwork none(empty);
  none.CacheInterstitial("Quests");
  empty.Advance(1);
  EXPECT_FALSE(none.HasInterstitial("Quests"));
}

}  // namespace
