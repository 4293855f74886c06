#pragma once
// A fixed coin reward: each time its object is switched on, it pays 100 coins into the game master's total and
// stores the new total at once, so a reward survives the game being closed straight after. It sits on the coin
// reward popup, which pays once per showing because showing an already shown popup does not switch it on again.
// A giver that pays the reward itself, to save it together with entries of its own (the menu's free-coin chest
// and its clock), shows the popup with ShowPaid.
#include "engine/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class RewardChest : public engine::Behaviour {
 public:
  static constexpr int kReward = 100;

  static void Describe(engine::TypeBuilder<RewardChest>& t);

  void OnEnable() override;
  // Shows the popup for a reward already paid and saved: it pays nothing more.
  void ShowPaid();

 private:
  bool paid_ = false;
};

}  // namespace game
