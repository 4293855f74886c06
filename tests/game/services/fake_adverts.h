#pragma once
// Scriptable advert networks for tests: both record every call the game makes, in one list shared with the
// analytics opt-out, so a test can read the order of a whole consent step; the test decides what is loaded or
// cached and fires the networks' events itself.
//   services_test::FakeAdverts ads;              // current while alive
//   ads.rewarded()->loaded = true;                // the unit-based rewarded advert reports loaded
//   ads.rewarded()->onUserEarnedReward(1);        // ... and watched to the end
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/advert_networks.h"
#include "tests/engine/platform/analytics_fake.h"

namespace services_test {

using Calls = std::vector<std::string>;

inline std::string RequestText(const engine::AdRequest& r) {
  auto it = r.extras.find("npa");
  return it == r.extras.end() ? "" : " npa=" + it->second;
}

struct FakeInterstitial : engine::UnitInterstitialAd {
  explicit FakeInterstitial(Calls& c) : calls(c) {}
  void Load(const engine::AdRequest& r) override { calls.push_back("unit interstitial load" + RequestText(r)); }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    calls.push_back("unit interstitial show");
    loaded = false;
  }
  Calls& calls;
  bool loaded = false;
};

struct FakeRewarded : engine::UnitRewardedAd {
  explicit FakeRewarded(Calls& c) : calls(c) {}
  void Load(const engine::AdRequest& r) override { calls.push_back("unit rewarded load" + RequestText(r)); }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    calls.push_back("unit rewarded show");
    loaded = false;
  }
  Calls& calls;
  bool loaded = false;
};

class FakeAdverts : public engine::UnitAdNetwork, public engine::LocationAdNetwork {
 public:
  FakeAdverts() {
    engine::SetUnitAds(this);
    engine::SetLocationAds(this);
  }
  ~FakeAdverts() override {
    engine::SetUnitAds(nullptr);
    engine::SetLocationAds(nullptr);
  }

  Calls calls;
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;  // every object built, newest last
  std::vector<std::shared_ptr<FakeRewarded>> rewardeds;
  std::set<std::string> cachedInterstitials, cachedVideos;        // what the location-based network holds
  std::vector<engine::LocationAdNetwork::CompletedCallback> completed;

  FakeInterstitial* interstitial() { return interstitials.empty() ? nullptr : interstitials.back().get(); }
  FakeRewarded* rewarded() { return rewardeds.empty() ? nullptr : rewardeds.back().get(); }
  void Complete(const std::string& location, int reward) {
    for (auto& c : completed) c(location, reward);
  }

  // --- unit-based ---
  void Initialize(std::function<void()> done) override {
    calls.push_back("unit initialise");
    if (done) done();
  }
  std::shared_ptr<engine::UnitInterstitialAd> CreateInterstitial(const std::string&) override {
    interstitials.push_back(std::make_shared<FakeInterstitial>(calls));
    return interstitials.back();
  }
  std::shared_ptr<engine::UnitRewardedAd> CreateRewarded(const std::string&) override {
    rewardeds.push_back(std::make_shared<FakeRewarded>(calls));
    return rewardeds.back();
  }

  // --- location-based ---
  void CacheInterstitial(const std::string& at) override { calls.push_back("location cache interstitial " + at); }
  bool HasInterstitial(const std::string& at) const override { return cachedInterstitials.count(at) > 0; }
  void ShowInterstitial(const std::string& at) override {
    calls.push_back("location show interstitial " + at);
    cachedInterstitials.erase(at);
  }
  void CacheRewardedVideo(const std::string& at) override { calls.push_back("location cache video " + at); }
  bool HasRewardedVideo(const std::string& at) const override { return cachedVideos.count(at) > 0; }
  void ShowRewardedVideo(const std::string& at) override {
    calls.push_back("location show video " + at);
    cachedVideos.erase(at);
  }
  void AddDataUseConsent(engine::DataUseConsent c) override {
    const char* names[] = {"gdpr behavioral", "gdpr non-behavioral", "ccpa opt-in-sale", "ccpa opt-out-sale"};
    calls.push_back(std::string("location consent ") + names[static_cast<int>(c)]);
  }
  int SubscribeRewardedVideoCompleted(CompletedCallback cb) override {
    completed.push_back(std::move(cb));
    return static_cast<int>(completed.size());
  }
  void Unsubscribe(int id) override {
    if (id >= 1 && id <= static_cast<int>(completed.size())) completed[id - 1] = [](const std::string&, int) {};
  }
};

// The analytics fake, with its opt-out and the start of data collection in the adverts' call list.
class RecordingAnalytics : public engine_test::FakeAnalytics {
 public:
  explicit RecordingAnalytics(Calls& c) : calls(c) {}
  engine::ServiceResult OptOut() override {
    calls.push_back("analytics opt-out");
    return FakeAnalytics::OptOut();
  }
  void StartDataCollection() override {
    calls.push_back("analytics start collection");
    FakeAnalytics::StartDataCollection();
  }
  Calls& calls;
};

}  // namespace services_test
