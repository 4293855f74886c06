#pragma once
// The stage chooser of the main menu scene: a button per stage of the Mountain world and a quit button. It gives
// the menu and pause screens' "Menu" buttons somewhere to lead; the full main menu (worlds, unlocks, upgrades, the
// free-coin chest) replaces it.
#include "engine/content/type_info.h"

namespace game {

class StageChooser : public engine::Behaviour {
 public:
  void Start() override;
  // Starts stage `stage` of the Mountain world.
  void PlayMountain(int stage);
  void Quit();

  static void Describe(engine::TypeBuilder<StageChooser>& t) {
    t.Method("PlayMountain", &StageChooser::PlayMountain).Method("Quit", &StageChooser::Quit);
  }
};

}  // namespace game
