#pragma once
// A fixed coin reward: each time its object is switched on, it pays 100 coins into the game master's total and
// stores the new total at once, so a reward survives the game being closed straight after. It sits on the coin
// reward popup, which pays once per showing because showing an already shown popup does not switch it on again.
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
};

}  // namespace game
