#pragma once
// The advert scheduler, on the persistent "GameMaster" object, in its first form: it keeps the count of stage
// starts since the last transition advert ("cScene"), the readiness flags of the two advert networks and the
// earliest game times of the next rewarded offers, which the HUD and the menu read to show their video buttons.
// The networks themselves are not connected yet, so no advert is ever ready and the flags stay false; asking for
// a video then shows nothing (a skip request still spares the next transition its advert).
#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class GameMaster;

class AdMaster : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<AdMaster>& t);

  static constexpr float kFirstCoinsOfferAfter = 60;  // seconds of game clock from the scheduler's start
  static constexpr float kFirstSkipOfferAfter = 100;

  engine::Ref<GameMaster> gmObject;  // the game master, on the same object
  int counterScene = 0;              // stage starts since the last transition advert ("cScene")
  float rvCoinsRate = 30;            // seconds between a paid coin video and the next coin offer
  float rvSkipRate = 30;             // seconds between a paid skip video and the next skip offer
  float nextCoinsIn = 0;             // a coin video may be offered once the game clock is past this
  float nextSkipIn = 0;              // a skip video may be offered once the game clock is past this
  bool cbadRdyCoins = false;         // the location-based network has a coin video ready
  bool cbadRdySkip = false;          // the location-based network has a skip video ready
  bool admobRdyCoins = false;        // the unit-based network has a rewarded video ready (coins and skips)
  int userConsentGiven = 0;          // "gcg": 0 consent given (also never asked), 1 refused
  engine::ObjectRef coinreward;      // the coin reward popup: showing it pays 100 coins

  // Reads the counter and the consent and holds back the first offers.
  void Start() override;

  // A rewarded video that pays coins, when a network has one ready.
  void ShowRewardCoin();
  // Spares the next transition its advert and shows a rewarded video that skips the stage, when one is ready.
  void ShowRewardSkip();
  // The full-screen advert of a stage transition, when a network has one ready; showing one starts the count of
  // stage starts again. With no network connected nothing is ready and the count keeps growing.
  void ShowInterstitialTransition();
  // The player's answer to the consent dialog, kept for the advert requests and stored.
  void Consent(bool given);

 private:
  GameMaster* Master() const;
};

}  // namespace game
