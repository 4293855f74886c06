#pragma once
// The analytics side of the player's privacy choice, on the persistent "GameMaster" object: at start it brings
// up the services layer and lets the analytics service check the consents it needs (in the background, never
// holding up a frame); it opts the player out when consent is refused, starts the data collection when consent
// is given, and opens the analytics service's privacy page from its control.
#include "engine/core/component.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

class OptoutPrivacyManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<OptoutPrivacyManager>& t);

  void Start() override;

  // Opts the player out of analytics, once per run; a consent-check failure leaves it to be tried again.
  void OptOut();
  // Lets analytics events leave the game: until the player has answered, the service holds them back.
  void OptIn();
  void onShowPrivacyPageButtonPressed();

  bool consentChecked() const { return consentHasBeenChecked; }

 private:
  engine::Routine StartServices();

  bool consentHasBeenChecked = false;  // the opt-out has been made in this run
};

}  // namespace game
