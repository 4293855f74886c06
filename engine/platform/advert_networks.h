#pragma once
// The two advert networks a phone's platform offers the game. Each is an interface; the running game's network is
// reached through a settable current one (like the analytics service), which does nothing until the app sets a
// real one: nothing ever loads and nothing is cached, so every readiness question answers no.
//
// The unit-based network builds advert objects from unit ids and loads them with a request:
//   auto ad = engine::UnitAds().CreateRewarded(unitId);
//   ad->onUserEarnedReward = [](int amount) { ... };
//   engine::AdRequest request;  request.extras["npa"] = "1";   // non-personalised adverts
//   ad->Load(request);  ...  if (ad->IsLoaded()) ad->Show();
// The location-based network caches adverts at named locations and reports a finished rewarded video through the
// completion callbacks subscribed to it:
//   engine::LocationAds().CacheRewardedVideo("Default");
//   int id = engine::LocationAds().SubscribeRewardedVideoCompleted([](const std::string& at, int amount) { ... });
// Events and callbacks arrive on the main loop, between frames' steps, never from another thread.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct AdRequest {
  std::map<std::string, std::string> extras;  // e.g. "npa" = "1"
};

class UnitInterstitialAd {
 public:
  virtual ~UnitInterstitialAd() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the advert when it is loaded; an advert is shown once.
  virtual void Show() = 0;
};

class UnitRewardedAd {
 public:
  virtual ~UnitRewardedAd() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  // The advert's events; each may be left empty.
  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void(const std::string& message)> onFailedToShow;
  std::function<void(int amount)> onUserEarnedReward;  // the video was watched to its end
  std::function<void()> onClosed;
};

class UnitAdNetwork {
 public:
  virtual ~UnitAdNetwork() = default;
  // Starts the network once; `done` is called when it is ready.
  virtual void Initialize(std::function<void()> done) = 0;
  virtual std::shared_ptr<UnitInterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<UnitRewardedAd> CreateRewarded(const std::string& unitId) = 0;
};

// What the player allowed the location-based network to do with data: one value of the GDPR kind, one of the
// CCPA kind; each call replaces the earlier value of its kind.
enum class DataUseConsent { GdprBehavioral, GdprNonBehavioral, CcpaOptInSale, CcpaOptOutSale };

class LocationAdNetwork {
 public:
  using CompletedCallback = std::function<void(const std::string& location, int reward)>;

  virtual ~LocationAdNetwork() = default;
  virtual void CacheInterstitial(const std::string& location) = 0;
  virtual bool HasInterstitial(const std::string& location) const = 0;
  virtual void ShowInterstitial(const std::string& location) = 0;
  virtual void CacheRewardedVideo(const std::string& location) = 0;
  virtual bool HasRewardedVideo(const std::string& location) const = 0;
  virtual void ShowRewardedVideo(const std::string& location) = 0;
  virtual void AddDataUseConsent(DataUseConsent consent) = 0;
  // Returns an id for Unsubscribe.
  virtual int SubscribeRewardedVideoCompleted(CompletedCallback callback) = 0;
  virtual void Unsubscribe(int id) = 0;
};

// The running game's networks.
UnitAdNetwork& UnitAds();
LocationAdNetwork& LocationAds();
// Makes a network (owned by the caller, who keeps it alive while set) the current one; null restores the one that
// does nothing.
void SetUnitAds(UnitAdNetwork* network);
void SetLocationAds(LocationAdNetwork* network);

}  // namespace engine
