#pragma once
// The main menu's controller, on the menu object of the "MainMenu" scene. It moves the player between the
// screens (the main screen, the world selection and a stage screen per world) by setting the menu animator's
// triggers, shows the star totals, coins, stones and prices every frame, handles the back key, the exit dialog
// and the credits, and hands a chosen stage to the game master's world start. It also sells the worlds and the
// upgrades (main_menu_shop.cpp) and carries the menu's switches and small actions (main_menu_actions.cpp).
//
// A new controller comes with every menu load; it opens on the screen the game master's menuPoint names, so a
// player leaving a stage comes back to that world's stage screen.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Animator;
class AudioSource;
class UIImage;
class UIText;
}  // namespace engine

namespace game {

class AdMaster;
class GameMaster;
class Refusal;

class MainMenu : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<MainMenu>& t);

  // Menu positions (currentPosition): 0 and 1 the main screen (0 until a screen change), 2 the world selection,
  // 3, 4, 5 the stage screens of "Mountain", "Dungeon", "Winter".
  static constexpr int kFirstMainScreen = 0;
  static constexpr int kMainScreen = 1;
  static constexpr int kWorldSelection = 2;

  static inline MainMenu* Instance = nullptr;  // the controller created last
  static void ResetStatics() { Instance = nullptr; }

  // --- Navigation ------------------------------------------------------------------------------------------------
  bool canBack = false;
  int currentPosition = kFirstMainScreen;
  engine::Ref<engine::Animator> menuAni;
  float waitDelay = 0.35f;  // from a screen's leave trigger to the next screen's enter trigger
  engine::ObjectRef backbutton, stuffDisplay, rateButton, buttons, rewCoinsButton, creditsyo, exitDialog;
  engine::Ref<engine::UIText> mwStarText, dwStarText, wwStarText;
  engine::ObjectRef consentDialog;

  // --- Worlds and upgrades (main_menu_shop.cpp) ------------------------------------------------------------------
  int w2Price = 500;
  int w3Price = 1000;
  engine::Ref<engine::UIText> w2PriceText, w3PriceText;
  engine::ObjectRef w2Locked, w3Locked;
  std::vector<engine::ObjectRef> wuDialogs;  // 0: world 2's unlock dialog, 1: world 3's
  int uPriceHealth = 0;
  engine::Ref<engine::UIText> uPriceHealthText;
  engine::ObjectRef upgradeHealthButton;
  int uPriceAmmo = 0;
  engine::Ref<engine::UIText> uPriceAmmoText;
  engine::ObjectRef upgradeAmmoButton;
  engine::Ref<engine::UIText> coinDisplay, ammoDisplay, ammoUDDisplay;
  engine::Color heartimgCol = engine::Color::White();
  engine::Ref<engine::UIImage> heart4, heartud4, heart5, heartud5, heart6, heartud6;
  engine::ObjectRef upgradeDialog, udBut1, udBut2;
  engine::Ref<engine::AudioSource> sButton, sUnlock, sUpgrade;
  // What the player sees besides: each unlock dialog's price, the coin beside each upgrade price (hidden at the
  // cap, where the price reads "Max"), and the refusals of a purchase with too few coins.
  engine::Ref<engine::UIText> w2DialogPriceText, w3DialogPriceText;
  engine::ObjectRef uPriceHealthCoin, uPriceAmmoCoin;
  engine::Ref<Refusal> coinRefusal, heartsRefusal, stonesRefusal;

  // --- Operations ------------------------------------------------------------------------------------------------
  void Back();
  void But_Play();
  void But_World1();
  void But_World2();
  void But_World3();
  void PlayStage(const std::string& world, int stageNr);
  void OpenExitDialog(bool open);
  void Exit();
  void Credits();
  // The animator's screens call this when a screen has finished coming in: a further back step may start.
  void ScreenShown();

  void UnlockW2();
  void UnlockW3();
  void CloseUnlockDialog(int dialogID);
  void OpenUpgradeDialog();
  void CloseUpgradeDialog();
  void UpgradeAmmo();
  void UpgradeHealth();
  void UpdateStats();

  void Sound();
  void Music();
  void URLIncom(const std::string& urlString);
  void CoinReward();  // a rewarded video that pays coins, when the advert scheduler has one
  void Rate();        // the rate button: a review prompt through the game master
  void FB_Like();     // the like button: the maker's page in the Facebook app
  void PrivacyPage(); // the consent dialog's link: the analytics service's privacy page
  void FreeCoins();   // the coin reward popup, which pays as it comes up (the chest pays through its own press)
  void OpenConsentDialog(bool open);
  void ConsentGiven(bool given);
  // The consent dialog's answer buttons: the answer, then the dialog closes and the main screen comes in.
  void AnswerConsent(bool given);

  bool udopen() const { return udopen_; }
  bool canUpgrade() const { return canUpgrade_; }
  int currentAmmo() const { return currentAmmo_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Counts the stars of every stage button at or below `go`, shown or not.
  static void CountStageStars(engine::GameObject& go);
  // Plays the click sound when sound effects are on.
  void Click();
  void PlayIfSoundOn(const engine::Ref<engine::AudioSource>& sound);
  void Trigger(const std::string& trigger);
  void RefreshTexts();
  // Back key: closes the dialog on top, if any; otherwise the exit dialog on the main screen or a back step.
  void BackKey();
  bool CloseTopDialog();
  void UpdatePrices();
  void Unlock(int world);
  // Too few coins for `price`: `refusal` shakes and its note says how many are needed.
  static void RefuseCoins(const engine::Ref<Refusal>& refusal, int price);
  engine::Routine PlayGo();
  engine::Routine WorldGo(int world);
  engine::Routine BackGo(int from);
  engine::Routine HideCredits();
  engine::Routine AmmoBought();
  engine::Routine HealthBought();
  engine::Routine ShowConsentLater();

  AdMaster* addi = nullptr;
  GameMaster* gmObject = nullptr;
  bool canCloseCreds_ = false;
  bool canUpgrade_ = true;
  bool udopen_ = false;
  int currentAmmo_ = 0;
};

}  // namespace game
