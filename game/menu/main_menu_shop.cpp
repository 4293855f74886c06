// What the menu sells for coins: worlds 2 and 3, and the two upgrades of three steps each (hearts 3 to 6, stones
// 5 to 20). Everything bought takes effect at once in the game master's shared values and is stored at once.
#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/api.h"
#include "engine/ui/ui_image.h"
#include "game/menu/main_menu.h"
#include "game/menu/refusal.h"
#include "game/state/counters.h"
#include "game/state/game_master.h"
#include "game/state/save_points.h"
#include "game/state/store_keys.h"

namespace game {

namespace {
constexpr int kAmmoStep = 5;

void Show(const engine::ObjectRef& object, bool on) {
  if (engine::GameObject* go = object.Get()) go->SetActive(on);
}
void Colour(const engine::Ref<engine::UIImage>& image, engine::Color color) {
  if (engine::UIImage* i = image.Get()) i->color = color;
}
}  // namespace

// Prices by the current step; at the cap the buy control goes and the last price stays. Values off the steps
// (never written by the game) change nothing.
void MainMenu::UpdatePrices() {
  switch (GameMaster::maxAmmo) {
    case 5: uPriceAmmo = 100; break;
    case 10: uPriceAmmo = 200; break;
    case 15: uPriceAmmo = 300; break;
    case GameMaster::kMostAmmo: Show(upgradeAmmoButton, false); break;
    default: break;
  }
  switch (GameMaster::maxHp) {
    case 3: uPriceHealth = 100; break;
    case 4: uPriceHealth = 200; break;
    case 5: uPriceHealth = 300; break;
    case GameMaster::kMostHp: Show(upgradeHealthButton, false); break;
    default: break;
  }
}

// The hearts bought so far take heartimgCol; the scene's own colour stands for a heart not bought yet.
void MainMenu::UpdateStats() {
  const int owned = GameMaster::maxHp;
  if (owned < 4 || owned > GameMaster::kMostHp) return;
  const engine::Ref<engine::UIImage>* hearts[][2] = {{&heart4, &heartud4}, {&heart5, &heartud5}, {&heart6, &heartud6}};
  for (int k = 4; k <= owned; ++k)
    for (const auto* image : hearts[k - 4]) Colour(*image, heartimgCol);
}

void MainMenu::UnlockW2() { Unlock(2); }
void MainMenu::UnlockW3() { Unlock(3); }

// Too few coins closes the dialog, and the coin display shakes and says how many are needed. Unlocking does not
// move to the world.
void MainMenu::Unlock(int world) {
  const int dialog = world - 2;
  const int price = world == 2 ? w2Price : w3Price;
  if (GameMaster::totalCoins < price) {
    CloseUnlockDialog(dialog);
    RefuseCoins(coinRefusal, price);
    return;
  }
  int& unlocked = world == 2 ? GameMaster::w2Unlocked : GameMaster::w3Unlocked;
  unlocked = 1;
  GameMaster::totalCoins -= price;
  savePoints::WorldUnlocked(world == 2 ? keys::kWorld2Unlocked : keys::kWorld3Unlocked, GameMaster::totalCoins);
  CloseUnlockDialog(dialog);
  Show(world == 2 ? w2Locked : w3Locked, false);
  PlayIfSoundOn(sUnlock);
}

void MainMenu::RefuseCoins(const engine::Ref<Refusal>& refusal, int price) {
  if (Refusal* no = refusal.Get()) no->RefuseWith(std::to_string(price) + " coins needed");
}

void MainMenu::CloseUnlockDialog(int dialogID) {
  if (dialogID >= 0 && dialogID < static_cast<int>(wuDialogs.size())) Show(wuDialogs[dialogID], false);
}

void MainMenu::OpenUpgradeDialog() {
  udopen_ = true;
  Show(udBut1, false);
  Show(udBut2, false);
  Show(upgradeDialog, true);
}

void MainMenu::CloseUpgradeDialog() {
  Show(udBut2, GameMaster::maxAmmo != GameMaster::kMostAmmo);
  Show(udBut1, GameMaster::maxHp != GameMaster::kMostHp);
  udopen_ = false;
  Show(upgradeDialog, false);
}

// Buying stones also refills them. The buy controls are hidden at the cap; a step never goes past it. Too few
// coins are refused where the player looks: the row shakes and the dialog says how many are needed.
void MainMenu::UpgradeAmmo() {
  if (!canUpgrade_ || GameMaster::maxAmmo >= GameMaster::kMostAmmo) return;
  if (GameMaster::totalCoins < uPriceAmmo) {
    RefuseCoins(stonesRefusal, uPriceAmmo);
    return;
  }
  PlayIfSoundOn(sUpgrade);
  canUpgrade_ = false;
  GameMaster::totalCoins -= uPriceAmmo;
  GameMaster::maxAmmo = std::min(SaturatingAdd(GameMaster::maxAmmo, kAmmoStep), GameMaster::kMostAmmo);
  currentAmmo_ = GameMaster::maxAmmo;
  savePoints::StonesUpgraded(GameMaster::totalCoins, GameMaster::maxAmmo);
  engine::StartRoutine(*this, AmmoBought());
}

engine::Routine MainMenu::AmmoBought() {
  co_await engine::Wait(0.2f);
  UpdatePrices();
  co_await engine::Wait(0.4f);
  canUpgrade_ = true;
}

// The next stage starts with the new, full hearts.
void MainMenu::UpgradeHealth() {
  if (!canUpgrade_ || GameMaster::maxHp >= GameMaster::kMostHp) return;
  if (GameMaster::totalCoins < uPriceHealth) {
    RefuseCoins(heartsRefusal, uPriceHealth);
    return;
  }
  PlayIfSoundOn(sUpgrade);
  canUpgrade_ = false;
  GameMaster::totalCoins -= uPriceHealth;
  GameMaster::maxHp = std::min(SaturatingAdd(GameMaster::maxHp, 1), GameMaster::kMostHp);
  GameMaster::currentHp = GameMaster::maxHp;
  savePoints::HealthUpgraded(GameMaster::totalCoins, GameMaster::maxHp);
  engine::StartRoutine(*this, HealthBought());
}

engine::Routine MainMenu::HealthBought() {
  co_await engine::Wait(0.2f);
  UpdateStats();
  UpdatePrices();
  co_await engine::Wait(0.4f);
  canUpgrade_ = true;
}

}  // namespace game
