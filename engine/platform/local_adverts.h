#pragma once
// The advert networks of a desktop run, which behave like a phone's: adverts take a while to load, may not fill,
// and are shown full screen. An interstitial is a house advert card that can be closed after 3 s; a rewarded video
// runs 5 s and pays (the earned-reward event, the completion callback) only when it has run to its end; closing it
// early pays nothing.
//
// Both networks share one LocalAdverts, which keeps the loads under way and the one advert on the screen; a screen
// system (engine/render/advert_screen.h) advances it by real time every frame, draws its screen and closes it.
//   engine::LocalAdverts adverts(engine::LocalAdSettings::FromText(getenv("POKKO_ADS"), getenv("POKKO_AD_LOAD")));
//   engine::LocalUnitAdNetwork unit(adverts);          engine::SetUnitAds(&unit);
//   engine::LocalLocationAdNetwork location(adverts);  engine::SetLocationAds(&location);
// The fill setting makes every case easy to try: "always" (every load fills), "never" (no load fills: the
// unit-based network reports "No fill", nothing gets cached), "fail" (loads fill, but showing fails).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/advert_networks.h"

namespace engine {

enum class AdFill { Always, Never, Fail };

struct LocalAdSettings {
  static constexpr float kDefaultLoadSeconds = 1.5f;

  AdFill fill = AdFill::Always;
  float loadSeconds = kDefaultLoadSeconds;  // real seconds from a request to its fill

  // From the texts of the fill ("always", "never", "fail") and the load time in seconds; a missing text keeps the
  // default, a bad one is logged and keeps the default too.
  static LocalAdSettings FromText(const char* fill, const char* loadSeconds, AdFill defaultFill = AdFill::Always);
};

std::optional<AdFill> ParseAdFill(std::string_view text);

// What is on the screen.
struct AdvertScreenState {
  enum class Kind { Interstitial, Rewarded };
  static constexpr float kInterstitialClosableAfter = 3;  // real seconds
  static constexpr float kRewardedLength = 5;

  Kind kind = Kind::Interstitial;
  std::string network;        // "unit" or "location", shown small on the card
  bool personalised = true;   // the request asked for no "npa"
  float elapsed = 0;          // real seconds on the screen
  bool rewardEarned = false;  // a rewarded video ran to its end

  bool closable() const { return kind == Kind::Rewarded || elapsed >= kInterstitialClosableAfter; }
  // Whole seconds left of the countdown (the interstitial's close, the video's end); 0 once it has run out.
  int secondsLeft() const;
};

class LocalAdverts {
 public:
  explicit LocalAdverts(LocalAdSettings settings = {}) : settings_(settings) {}

  const LocalAdSettings& settings() const { return settings_; }
  void SetSettings(LocalAdSettings settings) { settings_ = settings; }

  // Advances the loads under way and the screen by `realSeconds`; a load that ends calls its completion, a
  // rewarded video that reaches its end calls its earned handler.
  void Advance(float realSeconds);

  // The advert on the screen, or null.
  const AdvertScreenState* screen() const { return screen_ ? &screen_->state : nullptr; }
  // The player's close: does nothing while the advert cannot be closed yet.
  void Close();

  // For the networks.
  void StartLoad(std::function<void(bool filled)> done);
  // Puts an advert on the screen; false when showing fails (the "fail" setting, or an advert already up).
  bool Open(AdvertScreenState state, std::function<void()> onEarned, std::function<void()> onClosed);

 private:
  struct Load {
    float left;
    std::function<void(bool)> done;
  };
  struct Screen {
    AdvertScreenState state;
    std::function<void()> onEarned, onClosed;
  };

  LocalAdSettings settings_;
  std::vector<Load> loads_;
  std::unique_ptr<Screen> screen_;
};

class LocalUnitAdNetwork : public UnitAdNetwork {
 public:
  static constexpr int kRewardAmount = 1;  // one reward per video; the game decides what it is worth

  explicit LocalUnitAdNetwork(LocalAdverts& adverts) : adverts_(adverts) {}

  void Initialize(std::function<void()> done) override;
  std::shared_ptr<UnitInterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<UnitRewardedAd> CreateRewarded(const std::string& unitId) override;

 private:
  LocalAdverts& adverts_;
};

class LocalLocationAdNetwork : public LocationAdNetwork {
 public:
  static constexpr int kRewardAmount = 100;

  explicit LocalLocationAdNetwork(LocalAdverts& adverts) : adverts_(adverts) {}

  void CacheInterstitial(const std::string& location) override;
  bool HasInterstitial(const std::string& location) const override;
  void ShowInterstitial(const std::string& location) override;
  void CacheRewardedVideo(const std::string& location) override;
  bool HasRewardedVideo(const std::string& location) const override;
  void ShowRewardedVideo(const std::string& location) override;
  void AddDataUseConsent(DataUseConsent consent) override;
  int SubscribeRewardedVideoCompleted(CompletedCallback callback) override;
  void Unsubscribe(int id) override;

  // The consents given so far, latest of each kind (none before the first call).
  std::optional<DataUseConsent> gdpr() const { return gdpr_; }
  std::optional<DataUseConsent> ccpa() const { return ccpa_; }

 private:
  enum class Slot { Missing, Loading, Cached };
  using Cache = std::map<std::string, Slot>;
  void CacheAt(Cache& cache, const std::string& location);
  static bool Cached(const Cache& cache, const std::string& location);

  LocalAdverts& adverts_;
  Cache interstitials_, videos_;
  std::map<int, CompletedCallback> completed_;
  int nextId_ = 1;
  std::optional<DataUseConsent> gdpr_, ccpa_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
