#pragma once
// The menu's free-coin chest: it can be opened once per waiting period on the wall clock. It remembers when it
// was last opened ("LCO", local date-time ticks), so the wait runs on while the game is closed. While waiting it
// shows the time left and its button is disabled; once the wait is over it shows "Ready!" and enables the
// button. Opening it (its button's press) pays 100 coins, shown by the coin reward popup, and restarts the wait.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace engine {
template <typename T>
class TypeBuilder;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

namespace game {

class TimedReward : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<TimedReward>& t);

  static constexpr uint64_t kTicksPerMs = 10000;

  engine::Ref<engine::UIText> chestTimer;
  engine::Ref<engine::UIButton> button;
  engine::Ref<engine::UIImage> glow, chest, chesttop;
  engine::ObjectRef coinText;  // shown only while the chest is ready
  float msToWait = 15000;
  engine::Color enabledCol = engine::Color::White();
  engine::Color disabledCol{0.5f, 0.5f, 0.55f, 1};
  uint64_t lastChestOpen = 0;  // 0: never opened

  // Opening the chest (a press of `button` calls it): it pays, and the wait starts again from now.
  void ButtonClick();

  void Start() override;
  void Update() override;

  // Seconds of the wait still to run at `now`; a clock set back before the last opening wraps to a huge
  // difference, which reads as long over.
  static float SecondsLeft(uint64_t now, uint64_t lastOpen, float msToWait);
  // "1h 02m 05s": whole seconds, rounded, so a remainder of 59.5 s or more carries into the minutes.
  static std::string Countdown(float secondsLeft);
  // A stored moment: decimal digits of an unsigned 64-bit number; anything else reads as 0 (ready).
  static uint64_t ParseMoment(std::string_view stored);

 private:
  bool IsChestReady();
  void Tint(engine::Color color);
};

}  // namespace game
