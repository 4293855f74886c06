// The advert scheduler's side of the player's privacy choice: the answer to the consent dialog is stored, replayed
// on every later launch, and decides whether requests ask for non-personalised adverts, what data use the
// location-based network may make, and whether analytics opts the player out.
//
// A player who has never answered (the dialog was closed by quitting) is not taken as consenting: the replay
// requests nothing, the menu asks again, and analytics holds its events back until an answer exists.
#include "engine/core/api.h"
#include "engine/platform/advert_networks.h"
#include "engine/platform/log.h"
#include "game/services/ad_master.h"
#include "game/services/optout_privacy_manager.h"
#include "game/state/game_master.h"
#include "game/state/save_points.h"

namespace game {

void AdMaster::BootUpCache() {
  // The first launch: the menu asks, and the answer makes the first requests.
  if (GameMaster::nrBU <= 0) return;
  if (!consentAnswered_) {
    engine::Log("Consent not answered yet");
    return;
  }
  if (userConsentGiven != 0) {
    engine::Log("Did not GiveConsent");
    Consent(false);
  } else {
    engine::Log("GaveConsent");
    Consent(true);
  }
}

// Every call asks for fresh adverts, so a changed answer replaces the adverts loaded under the old one.
void AdMaster::Consent(bool consentGiven) {
  consentAnswered_ = true;
  OptoutPrivacyManager* privacy = optOutPm.Get();
  if (!privacy) privacy = gameObject().GetComponent<OptoutPrivacyManager>();
  // The same steps for both answers, in the same order; refusing asks for non-personalised adverts ("npa"),
  // no behavioural data use and the analytics opt-out.
  const bool refused = !consentGiven;
  userConsentGiven = refused ? 1 : 0;
  savePoints::ConsentChosen(userConsentGiven);
  engine::Log(refused ? "Consent Not Given" : "Consent Given");
  if (privacy) {
    if (refused) privacy->OptOut();
    else privacy->OptIn();
  }
  RequestInterstitial();
  RequestRewardBasedVideo();
  engine::LocationAdNetwork& location = engine::LocationAds();
  location.AddDataUseConsent(refused ? engine::DataUseConsent::GdprNonBehavioral : engine::DataUseConsent::GdprBehavioral);
  location.AddDataUseConsent(refused ? engine::DataUseConsent::CcpaOptOutSale : engine::DataUseConsent::CcpaOptInSale);
  CacheChartboost();
}

}  // namespace game
