/*
 * Holds the current advert network of each kind behind a pointer that starts at a do-nothing
 * object and returns to it when null is set. Callers therefore get a usable reference without
 * checking, and their calls go straight to whichever network is set at that moment.
 */
#include "engine/platform/advert_networks.h"

namespace engine {

namespace {

// Until the app sets a network: adverts are built but never load, so nothing is ever shown.
class NoInterstitial : public UnitInterstitialAd {
 public:
  void Load(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

class NoRewarded : public UnitRewardedAd {
 public:
  void Load(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

class NoUnitAds : public UnitAdNetwork {
 public:
  // The callback is dropped without being called, so code that waits for it before going on will
  // keep waiting.
  void Initialize(std::function<void()>) override {}
  std::shared_ptr<UnitInterstitialAd> CreateInterstitial(const std::string&) override {
    return std::make_shared<NoInterstitial>();
  }
  std::shared_ptr<UnitRewardedAd> CreateRewarded(const std::string&) override { return std::make_shared<NoRewarded>(); }
};

class NoLocationAds : public LocationAdNetwork {
 public:
  void CacheInterstitial(const std::string&) override {}
  bool HasInterstitial(const std::string&) const override { return false; }
  void ShowInterstitial(const std::string&) override {}
  void CacheRewardedVideo(const std::string&) override {}
  bool HasRewardedVideo(const std::string&) const override { return false; }
  void ShowRewardedVideo(const std::string&) override {}
  void AddDataUseConsent(DataUseConsent) override {}
  // Each subscriber gets the same id 0 and its callback is not kept, so Unsubscribe has nothing to
  // remove.
  int SubscribeRewardedVideoCompleted(CompletedCallback) override { return 0; }
  void Unsubscribe(int) override {}
};

NoUnitAds noUnitAds;
NoLocationAds noLocationAds;
UnitAdNetwork* currentUnit = &noUnitAds;
LocationAdNetwork* currentLocation = &noLocationAds;

}  // namespace

UnitAdNetwork& UnitAds() { return *currentUnit; }
LocationAdNetwork& LocationAds() { return *currentLocation; }
void SetUnitAds(UnitAdNetwork* network) { currentUnit = network ? network : &noUnitAds; }
void SetLocationAds(LocationAdNetwork* network) { currentLocation = network ? network : &noLocationAds; }

}  // namespace engine
