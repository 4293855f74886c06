/*
 * Moves the player between the menu's screens and keeps its texts current. A screen change is a
 * routine in three steps: a leave trigger to the animator, a wait of waitDelay, then the new
 * currentPosition with its enter trigger. Update reads currentPosition and the GameMaster's static
 * values each frame, so a purchase or a screen change shows without anyone pushing it to the
 * texts. Start looks up the GameMaster and AdMaster components that later calls use, and those
 * calls check for null. canBack and udopen_ hold off a back step while an earlier one is still
 * coming in or the upgrade dialog is open.
 */
#include "game/menu/main_menu.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/store/store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/menu/refusal.h"
#include "game/menu/stage_button_script.h"
#include "game/services/ad_master.h"
#include "game/state/counters.h"
#include "game/state/anim_params.h"
#include "game/state/game_master.h"
#include "game/state/menu_points.h"
#include "game/state/object_names.h"
#include "game/state/save_points.h"
#include "game/state/store_keys.h"

namespace game {

namespace {
constexpr int kRateAfterLevels = 2;  // the rate button shows once this many stages have been cleared
constexpr int kWorldStars = 42;      // the most stars a world holds
constexpr const char* kCapped = "Max";  // an upgrade's price at its cap

// A reference that finds no object is passed over, so a scene may leave one of these fields unset.
void Show(const engine::ObjectRef& object, bool on) {
  if (engine::GameObject* go = object.Get()) go->SetActive(on);
}
// A missing object counts as hidden, so CloseTopDialog moves on to the next dialog instead of
// stopping at it.
bool Shown(const engine::ObjectRef& object) {
  const engine::GameObject* go = object.Get();
  return go && go->activeSelf();
}
void SetText(const engine::Ref<engine::UIText>& text, std::string value) {
  if (engine::UIText* t = text.Get()) t->SetText(std::move(value));
}
}  // namespace

// The strings are the names by which fields and operations are registered, so renaming a member
// here without its string keeps existing content working, but not the other way round.
// uPriceHealth and uPriceAmmo are left out because UpdatePrices derives them from the current
// upgrade step.
void MainMenu::Describe(engine::TypeBuilder<MainMenu>& t) {
  t.Field("menuAni", &MainMenu::menuAni)
      .Field("waitDelay", &MainMenu::waitDelay)
      .Field("backbutton", &MainMenu::backbutton)
      .Field("stuffDisplay", &MainMenu::stuffDisplay)
      .Field("rateButton", &MainMenu::rateButton)
      .Field("buttons", &MainMenu::buttons)
      .Field("rewCoinsButton", &MainMenu::rewCoinsButton)
      .Field("creditsyo", &MainMenu::creditsyo)
      .Field("exitDialog", &MainMenu::exitDialog)
      .Field("mwStarText", &MainMenu::mwStarText)
      .Field("dwStarText", &MainMenu::dwStarText)
      .Field("wwStarText", &MainMenu::wwStarText)
      .Field("consentDialog", &MainMenu::consentDialog)
      .Field("w2Price", &MainMenu::w2Price)
      .Field("w3Price", &MainMenu::w3Price)
      .Field("w2PriceText", &MainMenu::w2PriceText)
      .Field("w3PriceText", &MainMenu::w3PriceText)
      .Field("w2Locked", &MainMenu::w2Locked)
      .Field("w3Locked", &MainMenu::w3Locked)
      .Field("wuDialogs", &MainMenu::wuDialogs)
      .Field("uPriceHealthText", &MainMenu::uPriceHealthText)
      .Field("upgradeHealthButton", &MainMenu::upgradeHealthButton)
      .Field("uPriceAmmoText", &MainMenu::uPriceAmmoText)
      .Field("upgradeAmmoButton", &MainMenu::upgradeAmmoButton)
      .Field("coinDisplay", &MainMenu::coinDisplay)
      .Field("ammoDisplay", &MainMenu::ammoDisplay)
      .Field("ammoUDDisplay", &MainMenu::ammoUDDisplay)
      .Field("heartimgCol", &MainMenu::heartimgCol)
      .Field("heart4", &MainMenu::heart4)
      .Field("heartud4", &MainMenu::heartud4)
      .Field("heart5", &MainMenu::heart5)
      .Field("heartud5", &MainMenu::heartud5)
      .Field("heart6", &MainMenu::heart6)
      .Field("heartud6", &MainMenu::heartud6)
      .Field("upgradeDialog", &MainMenu::upgradeDialog)
      .Field("udBut1", &MainMenu::udBut1)
      .Field("udBut2", &MainMenu::udBut2)
      .Field("sButton", &MainMenu::sButton)
      .Field("sUnlock", &MainMenu::sUnlock)
      .Field("sUpgrade", &MainMenu::sUpgrade)
      .Field("w2DialogPriceText", &MainMenu::w2DialogPriceText)
      .Field("w3DialogPriceText", &MainMenu::w3DialogPriceText)
      .Field("uPriceHealthCoin", &MainMenu::uPriceHealthCoin)
      .Field("uPriceAmmoCoin", &MainMenu::uPriceAmmoCoin)
      .Field("coinRefusal", &MainMenu::coinRefusal)
      .Field("heartsRefusal", &MainMenu::heartsRefusal)
      .Field("stonesRefusal", &MainMenu::stonesRefusal)
      .Method("Back", &MainMenu::Back)
      .Method("But_Play", &MainMenu::But_Play)
      .Method("But_World1", &MainMenu::But_World1)
      .Method("But_World2", &MainMenu::But_World2)
      .Method("But_World3", &MainMenu::But_World3)
      .Method("OpenExitDialog", &MainMenu::OpenExitDialog)
      .Method("Exit", &MainMenu::Exit)
      .Method("Credits", &MainMenu::Credits)
      .Method("ScreenShown", &MainMenu::ScreenShown)
      .Method("UnlockW2", &MainMenu::UnlockW2)
      .Method("UnlockW3", &MainMenu::UnlockW3)
      .Method("CloseUnlockDialog", &MainMenu::CloseUnlockDialog)
      .Method("OpenUpgradeDialog", &MainMenu::OpenUpgradeDialog)
      .Method("CloseUpgradeDialog", &MainMenu::CloseUpgradeDialog)
      .Method("UpgradeAmmo", &MainMenu::UpgradeAmmo)
      .Method("UpgradeHealth", &MainMenu::UpgradeHealth)
      .Method("UpdateStats", &MainMenu::UpdateStats)
      .Method("Sound", &MainMenu::Sound)
      .Method("Music", &MainMenu::Music)
      .Method("URLIncom", &MainMenu::URLIncom)
      .Method("CoinReward", &MainMenu::CoinReward)
      .Method("Rate", &MainMenu::Rate)
      .Method("FB_Like", &MainMenu::FB_Like)
      .Method("PrivacyPage", &MainMenu::PrivacyPage)
      .Method("FreeCoins", &MainMenu::FreeCoins)
      .Method("OpenConsentDialog", &MainMenu::OpenConsentDialog)
      .Method("ConsentGiven", &MainMenu::ConsentGiven)
      .Method("AnswerConsent", &MainMenu::AnswerConsent);
}

// The totals are rebuilt on every menu load from the stage buttons of every stage screen, shown or not: a button
// that waits on a hidden screen would otherwise leave its stars out of the world screen.
void MainMenu::Awake() {
  Instance = this;
  // These totals are static and outlive the scene, so the last menu load's values must go before
  // the walk below counts again.
  GameMaster::toMwStars = 0;
  GameMaster::toDwStars = 0;
  GameMaster::toWwStars = 0;
  CountStageStars(gameObject());
}

// Walks the tree depth first, the object itself before its children. Children are held as ids, and
// one that no longer resolves in the registry is skipped with everything below it.
void MainMenu::CountStageStars(engine::GameObject& go) {
  if (auto* button = go.GetComponent<StageButtonScript>()) button->CountStars();
  for (engine::ObjectId id : go.transform().children())
    if (engine::GameObject* child = go.registry().Get(id)) CountStageStars(*child);
}

void MainMenu::OnDestroy() {
  // A newer controller may already have put itself here in its Awake; clearing without the check
  // would wipe out that one's pointer.
  if (Instance == this) Instance = nullptr;
}

// In this order: the first launch asks for consent before the main screen comes in; the launch is counted once;
// the screen the game master asked for comes in last.
void MainMenu::Start() {
  if (engine::GameObject* master = engine::FindObject(objects::kGameMaster)) {
    gmObject = master->GetComponent<GameMaster>();
    addi = master->GetComponent<AdMaster>();
  }
  // A launch after one that ended before the answer asks again: no answer is no consent.
  const bool unanswered = addi && !addi->hasConsentAnswer();
  // With the dialog up, the main screen's enter trigger is left out here; AnswerConsent sends it
  // when it closes the dialog. Without an AdMaster, unanswered is false, so the dialog then
  // depends on nrBU being 0 alone.
  if (GameMaster::nrBU == 0 || (GameMaster::nrBU > 0 && unanswered))
    Show(consentDialog, true);
  else if (GameMaster::nrBU > 0)
    Trigger(anims::menu::kMainIn);
  // The opening screen must not depend on a ScreenShown call, so the first back step is allowed
  // from the start.
  canBack = true;
  udopen_ = false;
  UpdatePrices();
  // The stored stone count is read once per menu load. After that UpgradeAmmo keeps currentAmmo_
  // in step by setting it to the new maximum.
  currentAmmo_ = engine::GameStore().GetInt(keys::kTotalAmmo);
  Show(buttons, true);
  // The flag is cleared so that coming back from a stage, which loads the menu again, does not
  // count as another launch. This has to follow the consent check: counted first, a first launch
  // would have nrBU at 1, and without an AdMaster the dialog would be skipped.
  if (gmObject && gmObject->justStartedBu) {
    gmObject->justStartedBu = false;
    GameMaster::nrBU = SaturatingAdd(GameMaster::nrBU, 1);
    savePoints::LaunchCounted(GameMaster::nrBU);
  }
  Show(rateButton, gmObject && gmObject->levelsPlayed >= kRateAfterLevels);
  if (GameMaster::w2Unlocked == 1) Show(w2Locked, false);
  if (GameMaster::w3Unlocked == 1) Show(w3Locked, false);
  // Replaces the position 0 a new controller begins with, so the back key and the back button fit
  // the screen opened below.
  currentPosition = GameMaster::menuPoint;
  if (gmObject) gmObject->canContinue = true;
  UpdateStats();
  UpdatePrices();
  // The positions without a case send no trigger here; the main screen's trigger was already dealt
  // with by the consent check.
  switch (currentPosition) {
    case menuPoints::kWinterStages: Trigger(anims::menu::kWorld3In); break;
    case menuPoints::kDungeonStages: Trigger(anims::menu::kWorld2In); break;
    case menuPoints::kMountainStages: Trigger(anims::menu::kWorld1In); break;
    default: break;
  }
  // The same rule as in CloseUpgradeDialog, applied here for a menu that opens with an upgrade
  // already at its cap.
  if (GameMaster::maxAmmo == GameMaster::kMostAmmo) Show(udBut2, false);
  if (GameMaster::maxHp == GameMaster::kMostHp) Show(udBut1, false);
}

void MainMenu::Update() {
  RefreshTexts();

  if (addi) {
    const float now = engine::Time().time;
    // Either advert source is enough, but both wait for the same moment, and the comparison is
    // strict: with nextCoinsIn at 120 the button is still hidden at exactly 120.
    Show(rewCoinsButton,
         (addi->cbadRdyCoins && now > addi->nextCoinsIn) || (addi->admobRdyCoins && now > addi->nextCoinsIn));
  }
  // Positions 0 and 1 are the main screen, so both controls show from 2 upwards. As
  // currentPosition changes after the wait, they stay up while a screen is leaving.
  const bool away = currentPosition >= kWorldSelection;
  Show(backbutton, away);
  Show(stuffDisplay, away);

  if (engine::GameInput().GetButtonDown("Escape")) BackKey();
}

void MainMenu::RefreshTexts() {
  SetText(mwStarText, std::to_string(GameMaster::toMwStars) + " / " + std::to_string(kWorldStars));
  SetText(dwStarText, std::to_string(GameMaster::toDwStars) + " / " + std::to_string(kWorldStars));
  SetText(wwStarText, std::to_string(GameMaster::toWwStars) + " / " + std::to_string(kWorldStars));
  // At the cap there is nothing left to buy: "Max" instead of a price.
  const bool ammoCapped = GameMaster::maxAmmo >= GameMaster::kMostAmmo;
  // Compared with >= so that a value above the cap also reads as capped, as in UpgradeHealth,
  // which then refuses to sell.
  const bool healthCapped = GameMaster::maxHp >= GameMaster::kMostHp;
  SetText(uPriceAmmoText, ammoCapped ? kCapped : std::to_string(uPriceAmmo));
  SetText(uPriceHealthText, healthCapped ? kCapped : std::to_string(uPriceHealth));
  Show(uPriceAmmoCoin, !ammoCapped);
  Show(uPriceHealthCoin, !healthCapped);
  SetText(coinDisplay, std::to_string(GameMaster::totalCoins));
  // Stones held over the most that can be held. Buying the step from 5 to 10 sets both, so the
  // text becomes "10 / 10".
  const std::string stones = std::to_string(currentAmmo_) + " / " + std::to_string(GameMaster::maxAmmo);
  SetText(ammoDisplay, stones);
  SetText(ammoUDDisplay, stones);
  SetText(w2PriceText, std::to_string(w2Price));
  SetText(w3PriceText, std::to_string(w3Price));
  SetText(w2DialogPriceText, std::to_string(w2Price));
  SetText(w3DialogPriceText, std::to_string(w3Price));
}

// A dialog on top goes first, so the back key never slides a screen away under an open dialog. On the main screen
// (the first position a launch opens on counts too: there is nowhere to go back to) it asks whether to leave.
void MainMenu::BackKey() {
  if (CloseTopDialog()) return;
  if (currentPosition == kMainScreen || currentPosition == kFirstMainScreen)
    OpenExitDialog(true);
  else
    Back();
}

// Returns true when the key press has been used up, even if nothing closed, and deals with one
// dialog per press. The order of the checks is the order in which dialogs give way.
bool MainMenu::CloseTopDialog() {
  if (addi && addi->CoinRewardShown()) {  // the coin popup lies over everything
    addi->CloseReward();
    return true;
  }
  if (Shown(consentDialog)) return true;  // it waits for an answer
  if (Shown(exitDialog)) {
    OpenExitDialog(false);
    return true;
  }
  if (udopen_) {
    CloseUpgradeDialog();
    return true;
  }
  for (int i = 0; i < static_cast<int>(wuDialogs.size()); ++i)
    if (Shown(wuDialogs[i])) {
      CloseUnlockDialog(i);
      return true;
    }
  // Credits is a toggle, so calling it while the flag is set closes them.
  if (canCloseCreds_) {
    Credits();
    return true;
  }
  return false;
}

void MainMenu::ScreenShown() { canBack = true; }

void MainMenu::Back() {
  // A second press during the slide is dropped: canBack stays false until ScreenShown reports the
  // next screen in.
  if (!canBack || udopen_) return;
  Click();
  canBack = false;
  engine::StartRoutine(*this, BackGo(currentPosition));
}

// The starting position comes as a parameter, so both halves of the step agree on it even if
// currentPosition changes during the wait.
engine::Routine MainMenu::BackGo(int from) {
  const anims::TriggerParam* leave = nullptr;
  switch (from) {
    case kWorldSelection: leave = &anims::menu::kWorldSelectOut; break;
    case menuPoints::kMountainStages: leave = &anims::menu::kWorld1Out; break;
    case menuPoints::kDungeonStages: leave = &anims::menu::kWorld2Out; break;
    case menuPoints::kWinterStages: leave = &anims::menu::kWorld3Out; break;
    default: co_return;  // the main screen has nowhere to go back to
  }
  Trigger(*leave);
  co_await engine::Wait(waitDelay);
  // Back goes up one level: from the world selection to the main screen, from a stage screen to
  // the world selection.
  if (from == kWorldSelection) {
    currentPosition = kMainScreen;
    Trigger(anims::menu::kMainIn);
  } else {
    currentPosition = kWorldSelection;
    Trigger(anims::menu::kWorldSelectIn);
  }
}

void MainMenu::But_Play() {
  Click();
  engine::StartRoutine(*this, PlayGo());
}

engine::Routine MainMenu::PlayGo() {
  Trigger(anims::menu::kMainOut);
  co_await engine::Wait(waitDelay);
  currentPosition = kWorldSelection;
  Trigger(anims::menu::kWorldSelectIn);
}

void MainMenu::But_World1() {
  Click();
  engine::StartRoutine(*this, WorldGo(1));
}

void MainMenu::But_World2() {
  Click();
  // A locked world opens its unlock dialog instead, and the player stays on the world selection.
  // The size check covers a scene that lists no dialogs.
  if (GameMaster::w2Unlocked == 1)
    engine::StartRoutine(*this, WorldGo(2));
  else if (!wuDialogs.empty())
    Show(wuDialogs[0], true);
}

void MainMenu::But_World3() {
  Click();
  if (GameMaster::w3Unlocked == 1)
    engine::StartRoutine(*this, WorldGo(3));
  else if (wuDialogs.size() > 1)
    Show(wuDialogs[1], true);
}

// Takes worlds 1 to 3; another number would index outside the trigger array below.
engine::Routine MainMenu::WorldGo(int world) {
  Trigger(anims::menu::kWorldSelectOut);
  co_await engine::Wait(waitDelay);
  // Worlds 1, 2 and 3 become positions 3, 4 and 5. World 2 gives 4 and takes enter[1], the second
  // world's trigger. menuPoint is static, so Start in the next menu load reopens this stage
  // screen.
  GameMaster::menuPoint = world + 2;
  currentPosition = world + 2;
  const anims::TriggerParam* enter[] = {&anims::menu::kWorld1In, &anims::menu::kWorld2In, &anims::menu::kWorld3In};
  Trigger(*enter[world - 1]);
}

// The game master runs the world start, so it outlives this scene.
void MainMenu::PlayStage(const std::string& world, int stageNr) {
  if (!gmObject) return;
  // ToStage takes no arguments, so the world and stage have to be set before it is called.
  gmObject->worldID = world;
  GameMaster::stageID = stageNr;
  gmObject->ToStage();
}

void MainMenu::OpenExitDialog(bool open) { Show(exitDialog, open); }

void MainMenu::Exit() {
  if (gmObject) gmObject->ToExit();
}

// canCloseCreds_ doubles as the record that the credits are open, which CloseTopDialog reads for
// the back key.
void MainMenu::Credits() {
  if (!canCloseCreds_) {
    canCloseCreds_ = true;
    Show(buttons, false);
    Show(creditsyo, true);
  } else {
    // Cleared before the routine's wait, so a back key during it no longer finds the credits open.
    canCloseCreds_ = false;
    engine::StartRoutine(*this, HideCredits());
  }
}

engine::Routine MainMenu::HideCredits() {
  Show(creditsyo, false);
  co_await engine::Wait(0.4f);
  Show(buttons, true);
}

void MainMenu::Click() { PlayIfSoundOn(sButton); }

void MainMenu::PlayIfSoundOn(const engine::Ref<engine::AudioSource>& sound) {
  // The switch is inverted against its name: 0 means sounds are on, 1 means muted.
  if (engine::AudioSource* s = sound.Get(); s && GameMaster::isSoundOn == 0) s->Play();
}

void MainMenu::Trigger(const std::string& trigger) {
  // Without an animator no screen moves, yet the routines still change currentPosition.
  if (engine::Animator* a = menuAni.Get()) a->SetTrigger(trigger);
}

}  // namespace game
