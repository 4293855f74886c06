/*
 * Runs the analytics service's start-up as a routine and passes the player's choice on to that
 * service. Start launches the routine, which waits frame by frame for the initialisation and then
 * for the consent check; OptOut and OptIn are called from outside and do not wait for it.
 */
#include "game/services/optout_privacy_manager.h"

#include <string>

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/platform/analytics.h"
#include "engine/platform/app_services.h"
#include "engine/platform/log.h"

namespace game {

void OptoutPrivacyManager::Describe(engine::TypeBuilder<OptoutPrivacyManager>& t) {
  t.Method("onShowPrivacyPageButtonPressed", &OptoutPrivacyManager::onShowPrivacyPageButtonPressed);
}

void OptoutPrivacyManager::Start() { engine::StartRoutine(*this, StartServices()); }

// A consent-check failure only means the service is not settled yet; anything else is worth a log line.
engine::Routine OptoutPrivacyManager::StartServices() {
  auto init = engine::Analytics().Initialize();
  while (!init->isDone()) co_await engine::NextFrame();
  // Both failure results end the routine here, so the consent check below is requested only after
  // an initialisation that reported neither.
  if (init->result == engine::ServiceResult::ConsentCheckFailed) co_return;
  if (init->result == engine::ServiceResult::Failed) {
    engine::Log("Analytics could not start: " + init->message);
    co_return;
  }
  auto check = engine::Analytics().CheckForRequiredConsents();
  while (!check->isDone()) co_await engine::NextFrame();
  // Only Failed is logged; a ConsentCheckFailed result passes silently, as it does above.
  if (check->result == engine::ServiceResult::Failed) engine::Log("Analytics consent check failed: " + check->message);
}

void OptoutPrivacyManager::OptOut() {
  if (!consentHasBeenChecked) {
    if (engine::Analytics().OptOut() == engine::ServiceResult::ConsentCheckFailed) return;
  }
  consentHasBeenChecked = true;
}

void OptoutPrivacyManager::OptIn() { engine::Analytics().StartDataCollection(); }

void OptoutPrivacyManager::onShowPrivacyPageButtonPressed() {
  const std::string address = engine::Analytics().PrivacyUrl();
  if (!address.empty()) engine::App().OpenURL(address);  // a service without a page has nothing to open
}

}  // namespace game
