/*
 * Runs a chest that pays coins after a wait measured from the stored moment of its last opening.
 * The button's interactable flag is the state: off means waiting, and Update then redraws the
 * countdown or, once IsChestReady agrees, turns it on. ButtonClick pays, saves and turns the flag
 * off, which sets Update counting again. Start must read the stored moment before the first
 * readiness test.
 */
#include "game/menu/timed_reward.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/platform/clock.h"
#include "engine/store/store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/pickups/reward_chest.h"
#include "game/services/ad_master.h"
#include "game/state/counters.h"
#include "game/state/game_master.h"
#include "game/state/object_names.h"
#include "game/state/save_points.h"
#include "game/state/store_keys.h"

namespace game {

namespace {
const char* const kReady = "Ready!";
}  // namespace

void TimedReward::Describe(engine::TypeBuilder<TimedReward>& t) {
  t.Field("chestTimer", &TimedReward::chestTimer)
      .Field("button", &TimedReward::button)
      .Field("glow", &TimedReward::glow)
      .Field("chest", &TimedReward::chest)
      .Field("chesttop", &TimedReward::chesttop)
      .Field("coinText", &TimedReward::coinText)
      .Field("msToWait", &TimedReward::msToWait)
      .Field("enabledCol", &TimedReward::enabledCol)
      .Field("disabledCol", &TimedReward::disabledCol)
      .Method("ButtonClick", &TimedReward::ButtonClick);
}

float TimedReward::SecondsLeft(uint64_t now, uint64_t lastOpen, float msToWait) {
  // Ticks become whole milliseconds first: 50,000,000 ticks are 5000 ms, so a wait of 15000 ms has
  // 10 seconds left.
  const uint64_t elapsedMs = (now - lastOpen) / kTicksPerMs;
  return (msToWait - static_cast<float>(elapsedMs)) / 1000;
}

std::string TimedReward::Countdown(float secondsLeft) {
  // Rounding once, before the split, keeps the three parts consistent: 3725.4 becomes 3725, shown
  // as "1h 02m 05s".
  const long long whole = std::llround(secondsLeft);
  char text[48];
  std::snprintf(text, sizeof text, "%lldh %02lldm %02llds", whole / 3600, whole % 3600 / 60, whole % 60);
  return text;
}

uint64_t TimedReward::ParseMoment(std::string_view stored) {
  uint64_t value = 0;
  const char* end = stored.data() + stored.size();
  auto [rest, error] = std::from_chars(stored.data(), end, value);
  // The whole string must be used up, so "12x" gives 0 although its digits parse; a number too
  // large for 64 bits sets the error and gives 0 too.
  return error == std::errc() && rest == end && !stored.empty() ? value : 0;
}

void TimedReward::Start() {
  lastChestOpen = ParseMoment(engine::GameStore().GetString(keys::kLastChestOpen, keys::kLastChestOpenAbsent));
  engine::UIButton* b = button.Get();
  // The readiness test comes first because it also sets the ready look, which is wanted even
  // without a button.
  if (!IsChestReady() && b) b->SetInteractable(false);
}

// Waiting: the countdown every frame until the wait is over; ready: nothing more until the next opening.
void TimedReward::Update() {
  engine::UIButton* b = button.Get();
  if (!b || b->interactable) return;
  // IsChestReady has already switched the label, colours and text by the time it returns true, so
  // only the button is left to enable.
  if (IsChestReady()) {
    b->SetInteractable(true);
    return;
  }
  if (engine::GameObject* label = coinText.Get()) label->SetActive(false);
  Tint(disabledCol);
  if (engine::UIText* timer = chestTimer.Get())
    timer->SetText(Countdown(SecondsLeft(engine::WallClock().NowTicks(), lastChestOpen, msToWait)));
}

// The chest pays its coins and starts its wait again in one write: apart, a kill between the two would pay it
// twice (or lose its coins). The coin reward popup then shows what it paid.
void TimedReward::ButtonClick() {
  // The clock is read once, so the moment saved below is the same one the countdown runs from.
  lastChestOpen = engine::WallClock().NowTicks();
  GameMaster::totalCoins = SaturatingAdd(GameMaster::totalCoins, RewardChest::kReward);
  savePoints::ChestOpened(GameMaster::totalCoins, lastChestOpen);
  if (engine::UIButton* b = button.Get()) b->SetInteractable(false);
  const engine::GameObject* master = engine::FindObject(objects::kGameMaster);
  const AdMaster* ads = master ? master->GetComponent<AdMaster>() : nullptr;
  engine::GameObject* popup = ads ? ads->coinreward.Get() : nullptr;
  // The coins are already added and saved, so a missing master, ad component or popup loses only
  // the display.
  if (RewardChest* reward = popup ? popup->GetComponent<RewardChest>() : nullptr) reward->ShowPaid();
}

// At exactly no time left the chest is not ready yet.
bool TimedReward::IsChestReady() {
  // While waiting this returns before touching the look, which Update sets itself.
  if (SecondsLeft(engine::WallClock().NowTicks(), lastChestOpen, msToWait) >= 0) return false;
  if (engine::GameObject* label = coinText.Get()) label->SetActive(true);
  Tint(enabledCol);
  if (engine::UIText* timer = chestTimer.Get()) timer->SetText(kReady);
  return true;
}

void TimedReward::Tint(engine::Color color) {
  for (const auto* image : {&glow, &chest, &chesttop})
    if (engine::UIImage* i = image->Get()) i->color = color;
}

}  // namespace game
