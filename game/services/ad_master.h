#pragma once
// The advert scheduler, on the persistent "GameMaster" object: the one place where the game talks to its two
// advert networks. It keeps adverts ready on both (an interstitial and a rewarded advert loaded at the unit-based
// network; an interstitial and the coin and skip videos cached at the location-based one), shows an interstitial
// at a stage transition when one is due, shows rewarded videos for coins or for skipping the stage and pays them
// out on its next frame once the network reports that the video was watched to the end, and publishes the
// readiness flags and the earliest times of the next offers that the menu and the HUD read for their buttons.
//
// The unit-based network is tried first, the location-based one second. Network callbacks only raise `rewarded`
// or `rewardedSkip`; the frame step pays each once. Nothing is requested before the player's consent is known
// (Consent, in ad_master_consent.cpp).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class UnitInterstitialAd;
class UnitRewardedAd;
}  // namespace engine

namespace game {

class GameMaster;
class OptoutPrivacyManager;

class AdMaster : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<AdMaster>& t);

  static constexpr float kFirstCoinsOfferAfter = 60;  // seconds of game clock from the scheduler's start
  static constexpr float kFirstSkipOfferAfter = 100;
  static constexpr float kBootUpCacheDelay = 0.8f;
  // Locations of the location-based network.
  static inline const std::string kInterstitialLocation = "Quests";
  static inline const std::string kCoinsLocation = "Default";
  static inline const std::string kSkipLocation = "Level Complete";

  engine::Ref<GameMaster> gmObject;              // the game master, on the same object
  engine::Ref<OptoutPrivacyManager> optOutPm;    // the analytics opt-out
  int counterScene = 0;              // stage starts since the last transition advert ("cScene")
  float rvCoinsRate = 30;            // seconds between a paid coin video and the next coin offer
  float rvSkipRate = 30;             // seconds between a paid skip video and the next skip offer
  float nextCoinsIn = 0;             // a coin video may be offered once the game clock is past this
  float nextSkipIn = 0;              // a skip video may be offered once the game clock is past this
  bool cbadRdyCoins = false;         // the location-based network has a coin video cached
  bool cbadRdySkip = false;          // the location-based network has a skip video cached
  bool admobRdyCoins = false;        // the unit-based rewarded advert is loaded (it serves coins and skips)
  engine::ObjectRef coinreward;      // the coin reward popup: showing it pays 100 coins (its RewardChest)
  int userConsentGiven = 0;          // "gcg": 0 consent given, 1 refused; see hasConsentAnswer
  std::string interstitialId;        // unit ids; empty takes the build's (build_settings.h)
  std::string rewardedId;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Reads the counter and the consent, holds back the first offers and schedules the consent replay.
  void Start() override;
  // Readiness, then the payouts raised since the last frame.
  void Update() override;

  // A rewarded video that pays coins, when a network has one ready.
  void ShowRewardCoin();
  // Spares the next transition its advert and shows a rewarded video that skips the stage, when one is ready.
  void ShowRewardSkip();
  // An interstitial at a stage transition, when one is ready; the counter goes back to 0 only when one was shown.
  void ShowInterstitialTransition();
  void ShowInterstitialCB();
  void ShowRewardCoinsCB();
  void ShowRewardSkipCB();
  // The unit-based interstitial, when loaded, then a new one.
  void ShowAdmobInterstitial();
  // Build and load a fresh unit-based advert object, under the current consent.
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  // Caches the interstitial and the two rewarded videos at the location-based network.
  void CacheChartboost();
  // The coin reward popup's close control; the back key closes it too (the menu and the HUD ask first).
  void CloseReward();
  bool CoinRewardShown() const;

  // Consent (ad_master_consent.cpp): applies and stores the player's answer, then asks for fresh adverts.
  void Consent(bool consentGiven);
  // Run by name 0.8 s after Start: replays the stored answer on every launch after the first.
  void BootUpCache();
  // Whether the player has answered the consent question on this device ("gcg" is present).
  bool hasConsentAnswer() const { return consentAnswered_; }

  // The unit-based rewarded advert's events.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(int amount);
  void HandleRewardedAdClosed();
  // The location-based network's completed rewarded video.
  void didCompleteRewardedVideo(const std::string& location, int reward);

 private:
  GameMaster* Master() const;

  std::shared_ptr<engine::UnitInterstitialAd> interstitial;
  std::shared_ptr<engine::UnitRewardedAd> rewardedAd;
  bool admFirstCached = false;  // a unit-based rewarded advert object exists
  bool rewarded = false;        // a coin video was watched to the end; paid by the next frame step
  bool isRewSkip = false;       // the unit-based rewarded advert now showing was started for a skip
  bool rewardedSkip = false;    // a skip video was watched to the end; paid by the next frame step
  bool consentAnswered_ = false;
  int completedSubscription_ = 0;
};

}  // namespace game
