// The menu's switches and small actions: sound and music, web addresses, the coin rewards and the consent
// dialog's controls.
#include "engine/core/api.h"
#include "engine/platform/app_services.h"
#include "game/menu/main_menu.h"
#include "game/services/ad_master.h"
#include "game/services/build_settings.h"
#include "game/services/optout_privacy_manager.h"
#include "game/state/anim_params.h"
#include "game/state/game_master.h"
#include "game/state/save_points.h"

namespace game {

namespace {
int Toggled(int switchValue) { return switchValue == 0 ? 1 : 0; }
}  // namespace

// Neither plays a sound nor touches the music player: the game master applies the music switch on its next
// frame, and every effect checks the sound switch when it plays.
void MainMenu::Sound() {
  GameMaster::isSoundOn = Toggled(GameMaster::isSoundOn);
  savePoints::SoundSwitched(GameMaster::isSoundOn);
}

void MainMenu::Music() {
  GameMaster::isMusicOn = Toggled(GameMaster::isMusicOn);
  savePoints::MusicSwitched(GameMaster::isMusicOn);
}

// The address comes from the scene and goes to the system's URL handler as one argument, never through a shell.
void MainMenu::URLIncom(const std::string& urlString) { engine::App().OpenURL(urlString); }

void MainMenu::Rate() {
  if (gmObject) gmObject->Rate();
}

void MainMenu::FB_Like() { engine::App().OpenURL(build::kFacebookPageLink); }

void MainMenu::PrivacyPage() {
  if (OptoutPrivacyManager* privacy = addi ? addi->optOutPm.Get() : nullptr) privacy->onShowPrivacyPageButtonPressed();
}

void MainMenu::CoinReward() {
  if (addi) addi->ShowRewardCoin();
}

// The popup pays as it becomes shown; showing it while it is up pays nothing more.
void MainMenu::FreeCoins() {
  if (!addi) return;
  if (engine::GameObject* popup = addi->coinreward.Get()) popup->SetActive(true);
}

void MainMenu::OpenConsentDialog(bool open) {
  if (open) {
    Trigger(anims::menu::kMainOut);
    engine::StartRoutine(*this, ShowConsentLater());
  } else {
    if (engine::GameObject* dialog = consentDialog.Get()) dialog->SetActive(false);
    Trigger(anims::menu::kMainIn);
  }
}

engine::Routine MainMenu::ShowConsentLater() {
  co_await engine::Wait(0.8f);
  if (engine::GameObject* dialog = consentDialog.Get()) dialog->SetActive(true);
}

void MainMenu::ConsentGiven(bool given) {
  if (addi) addi->Consent(given);
}

void MainMenu::AnswerConsent(bool given) {
  ConsentGiven(given);
  OpenConsentDialog(false);
}

}  // namespace game
