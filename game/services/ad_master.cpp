/*
 * Loads, shows and pays out adverts from two networks, with state passed between frames through a
 * few flags. Start reads the stored counter and consent, then schedules BootUpCache, which leads
 * through Consent to the request methods. The show methods try the unit-based advert first and
 * fall back to the location-based one. Completion events raise rewarded or rewardedSkip, and the
 * next Update turns them into a popup or a stage change. Closing a rewarded advert requests its
 * successor, so one request keeps the chain going.
 */
#include "game/services/ad_master.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/platform/advert_networks.h"
#include "engine/platform/log.h"
#include "engine/store/store.h"
#include "game/hud/level_scores.h"
#include "game/services/build_settings.h"
#include "game/services/optout_privacy_manager.h"
#include "game/state/delayed_calls.h"
#include "game/state/game_master.h"
#include "game/state/save_points.h"
#include "game/state/store_keys.h"

namespace game {

// The last entry registers BootUpCache under the same constant that Start passes to Invoke, so the
// delayed call finds it by name.
void AdMaster::Describe(engine::TypeBuilder<AdMaster>& t) {
  t.Field("gmObject", &AdMaster::gmObject)
      .Field("optOutPm", &AdMaster::optOutPm)
      .Field("rvCoinsRate", &AdMaster::rvCoinsRate)
      .Field("rvSkipRate", &AdMaster::rvSkipRate)
      .Field("coinreward", &AdMaster::coinreward)
      .Field("interstitialId", &AdMaster::interstitialId)
      .Field("rewardedId", &AdMaster::rewardedId)
      .Method("ShowRewardCoin", &AdMaster::ShowRewardCoin)
      .Method("ShowRewardSkip", &AdMaster::ShowRewardSkip)
      .Method("ShowInterstitialTransition", &AdMaster::ShowInterstitialTransition)
      .Method("ShowAdmobInterstitial", &AdMaster::ShowAdmobInterstitial)
      .Method("CloseReward", &AdMaster::CloseReward)
      .Method("Consent", &AdMaster::Consent)
      .Method(calls::kBootUpCache.c_str(), &AdMaster::BootUpCache);
}

namespace {
// Only the value 1 adds the extra. BootUpCache treats any non-zero stored answer as a refusal and
// Consent rewrites it as 1, so a stored 2 has become 1 by the time a replayed request is built.
engine::AdRequest Request(int userConsentGiven) {
  engine::AdRequest request;
  if (userConsentGiven == 1) request.extras["npa"] = "1";
  return request;
}
}  // namespace

void AdMaster::Awake() {
  if (interstitialId.empty()) interstitialId = build::kInterstitialUnitId;
  if (rewardedId.empty()) rewardedId = build::kRewardedUnitId;
  engine::UnitAds().Initialize([] { engine::Log("Unit advert network initialised"); });
}

// The handler captures this, so the subscription's number is kept for OnDisable to remove it;
// pairing the two keeps a re-enabled component from being subscribed twice.
void AdMaster::OnEnable() {
  completedSubscription_ = engine::LocationAds().SubscribeRewardedVideoCompleted(
      [this](const std::string& location, int reward) { didCompleteRewardedVideo(location, reward); });
}

void AdMaster::OnDisable() { engine::LocationAds().Unsubscribe(completedSubscription_); }

void AdMaster::Start() {
  engine::Store& store = engine::GameStore();
  counterScene = store.GetInt(keys::kCounterScene);
  const float now = engine::Time().time;
  // If the clock reads 12 here, coins may be offered after 72 and a skip after 112.
  nextCoinsIn = now + kFirstCoinsOfferAfter;
  nextSkipIn = now + kFirstSkipOfferAfter;
  userConsentGiven = store.GetInt(keys::kConsent);
  consentAnswered_ = false;
  // The value 0 is a real answer (consent given), so the number alone cannot show that the player
  // answered; the key's presence in the store does.
  for (const engine::StoreEntry& e : store.Entries())
    if (e.key == keys::kConsent) consentAnswered_ = true;
  // The replay reads userConsentGiven and consentAnswered_, so both are set before it is
  // scheduled.
  engine::Invoke(*this, calls::kBootUpCache, kBootUpCacheDelay);
}

void AdMaster::Update() {
  cbadRdyCoins = engine::LocationAds().HasRewardedVideo(kCoinsLocation);
  cbadRdySkip = engine::LocationAds().HasRewardedVideo(kSkipLocation);
  // Until the first rewarded advert has been requested, the flag keeps its initial false.
  if (admFirstCached) admobRdyCoins = rewardedAd && rewardedAd->IsLoaded();

  const float now = engine::Time().time;
  if (rewarded) {
    // Lowered before paying, so one event pays once; two completions arriving before the same
    // frame also pay once.
    rewarded = false;
    // Paid at 200 with a rate of 30, the next coin offer waits until the clock passes 230. The
    // wait runs from the payout, not from the showing.
    nextCoinsIn = now + rvCoinsRate;
    if (GameMaster* gm = Master()) gm->skipped = true;
    // The popup's RewardChest pays as it comes up; one already up pays nothing more.
    if (engine::GameObject* popup = coinreward.Get()) popup->SetActive(true);
  }
  if (rewardedSkip) {
    rewardedSkip = false;
    // Raised before ToNextStage, so whatever the stage change runs already sees it.
    LevelScores::doSaveSkip = true;
    nextSkipIn = now + rvSkipRate;
    if (GameMaster* gm = Master()) {
      gm->skipped = true;
      gm->ToNextStage();
    }
  }
}

// --- showing ----------------------------------------------------------------------------------------------------

void AdMaster::ShowRewardCoin() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    // One advert object serves both coins and skips, and its reward event does not say which, so
    // the purpose is recorded before Show.
    isRewSkip = false;
    rewardedAd->Show();
    return;
  }
  if (engine::LocationAds().HasRewardedVideo(kCoinsLocation)) ShowRewardCoinsCB();
}

void AdMaster::ShowRewardSkip() {
  // Whether or not a video comes, the next transition shows no interstitial.
  if (GameMaster* gm = Master()) gm->skipped = true;
  if (rewardedAd && rewardedAd->IsLoaded()) {
    isRewSkip = true;
    rewardedAd->Show();
    return;
  }
  if (engine::LocationAds().HasRewardedVideo(kSkipLocation)) ShowRewardSkipCB();
}

void AdMaster::ShowRewardCoinsCB() {
  engine::LocationAds().ShowRewardedVideo(kCoinsLocation);
  // Showing uses up the cached video, so another is cached at once. The payout comes separately,
  // through didCompleteRewardedVideo.
  engine::LocationAds().CacheRewardedVideo(kCoinsLocation);
}

void AdMaster::ShowRewardSkipCB() {
  engine::LocationAds().ShowRewardedVideo(kSkipLocation);
  engine::LocationAds().CacheRewardedVideo(kSkipLocation);
}

void AdMaster::ShowInterstitialTransition() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    counterScene = 0;
    savePoints::TransitionAdvertShown();
    // The shown advert is spent; its replacement loads now to be ready for a later transition.
    RequestInterstitial();
    return;
  }
  if (engine::LocationAds().HasInterstitial(kInterstitialLocation)) {
    ShowInterstitialCB();
    counterScene = 0;
    savePoints::TransitionAdvertShown();
  }
  // Nothing ready: the counter stays, so the next transition tries again.
}

// The readiness check is repeated because this method can be called directly; caching is asked for
// even when nothing was shown.
void AdMaster::ShowInterstitialCB() {
  if (engine::LocationAds().HasInterstitial(kInterstitialLocation))
    engine::LocationAds().ShowInterstitial(kInterstitialLocation);
  engine::LocationAds().CacheInterstitial(kInterstitialLocation);
}

// Unlike the transition advert, this leaves counterScene alone, and it requests a new advert
// whether or not one was shown.
void AdMaster::ShowAdmobInterstitial() {
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
  RequestInterstitial();
}

void AdMaster::CloseReward() {
  if (engine::GameObject* popup = coinreward.Get()) popup->SetActive(false);
}

// False when no popup is assigned, and also when the popup is active itself but a parent is not.
bool AdMaster::CoinRewardShown() const {
  const engine::GameObject* popup = coinreward.Get();
  return popup && popup->activeInHierarchy();
}

// --- requests ---------------------------------------------------------------------------------------------------

void AdMaster::RequestInterstitial() {
  interstitial = engine::UnitAds().CreateInterstitial(interstitialId);
  engine::AdRequest request = Request(userConsentGiven);
  engine::Log(userConsentGiven == 1 ? "Npa Interstitial Requested" : "Pa Interstitial Requested");
  interstitial->Load(request);
}

void AdMaster::RequestRewardBasedVideo() {
  rewardedAd = engine::UnitAds().CreateRewarded(rewardedId);
  // The handlers are attached before Load, so an event raised during loading already finds them.
  rewardedAd->onLoaded = [this] { HandleRewardedAdLoaded(); };
  rewardedAd->onFailedToLoad = [this](const std::string& message) { HandleRewardedAdFailedToLoad(message); };
  rewardedAd->onOpening = [this] { HandleRewardedAdOpening(); };
  rewardedAd->onFailedToShow = [this](const std::string& message) { HandleRewardedAdFailedToShow(message); };
  rewardedAd->onUserEarnedReward = [this](int amount) { HandleUserEarnedReward(amount); };
  rewardedAd->onClosed = [this] { HandleRewardedAdClosed(); };
  engine::Log("AAAAAAAAAAAAAA");
  rewardedAd->Load(Request(userConsentGiven));
  // Means that an advert object exists, not that it has loaded; Update still asks IsLoaded.
  admFirstCached = true;
}

// Consent calls this after passing on the data-use choices, so these requests are made under the
// current answer.
void AdMaster::CacheChartboost() {
  engine::LocationAds().CacheInterstitial(kInterstitialLocation);
  engine::LocationAds().CacheRewardedVideo(kSkipLocation);
  engine::LocationAds().CacheRewardedVideo(kCoinsLocation);
}

// --- network events: they only raise flags, the frame step pays -------------------------------------------------

void AdMaster::HandleRewardedAdLoaded() { engine::Log("rew ad loaded"); }

// No retry: the next request comes after the next close or consent step.
void AdMaster::HandleRewardedAdFailedToLoad(const std::string&) {}

void AdMaster::HandleRewardedAdOpening() { engine::Log("HandleRewardedAdOpening event received"); }

void AdMaster::HandleRewardedAdFailedToShow(const std::string& message) {
  engine::Log("HandleRewardedAdFailedToShow event received with message: " + message);
}

// The network's amount is ignored: isRewSkip, set by the last show method to use this advert,
// picks the payout.
void AdMaster::HandleUserEarnedReward(int) {
  if (isRewSkip) rewardedSkip = true;
  else rewarded = true;
}

void AdMaster::HandleRewardedAdClosed() {
  RequestRewardBasedVideo();
  engine::Log("requesting new ad");
}

// The location name tells coins from skips here, so isRewSkip plays no part; any other location
// pays nothing.
void AdMaster::didCompleteRewardedVideo(const std::string& location, int reward) {
  if (location == kCoinsLocation) {
    engine::Log("did finish qeusts");
    rewarded = true;
  } else if (location == kSkipLocation) {
    engine::Log("idk...something else...skip.." + location + std::to_string(reward));
    rewardedSkip = true;
  }
}

// Falls back to a GameMaster on the same object when the reference is unset. The result can still
// be null, so callers test it.
GameMaster* AdMaster::Master() const {
  if (GameMaster* gm = gmObject.Get()) return gm;
  return gameObject().GetComponent<GameMaster>();
}

}  // namespace game
