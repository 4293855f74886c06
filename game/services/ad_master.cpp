#include "game/services/ad_master.h"

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/store/store.h"
#include "game/state/game_master.h"
#include "game/state/save_points.h"
#include "game/state/store_keys.h"

namespace game {

void AdMaster::Describe(engine::TypeBuilder<AdMaster>& t) {
  t.Field("gmObject", &AdMaster::gmObject)
      .Field("rvCoinsRate", &AdMaster::rvCoinsRate)
      .Field("rvSkipRate", &AdMaster::rvSkipRate)
      .Field("coinreward", &AdMaster::coinreward)
      .Method("ShowRewardCoin", &AdMaster::ShowRewardCoin)
      .Method("ShowRewardSkip", &AdMaster::ShowRewardSkip);
}

void AdMaster::Start() {
  engine::Store& store = engine::GameStore();
  counterScene = store.GetInt(keys::kCounterScene);
  const float now = engine::Time().time;
  nextCoinsIn = now + kFirstCoinsOfferAfter;
  nextSkipIn = now + kFirstSkipOfferAfter;
  userConsentGiven = store.GetInt(keys::kConsent);
}

// With no network connected there is never a video to show.
void AdMaster::ShowRewardCoin() {}

void AdMaster::ShowInterstitialTransition() {}

void AdMaster::Consent(bool given) {
  userConsentGiven = given ? 0 : 1;
  savePoints::ConsentChosen(userConsentGiven);
}

void AdMaster::ShowRewardSkip() {
  if (GameMaster* gm = Master()) gm->skipped = true;
}

GameMaster* AdMaster::Master() const {
  if (GameMaster* gm = gmObject.Get()) return gm;
  return gameObject().GetComponent<GameMaster>();
}

}  // namespace game
