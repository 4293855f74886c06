#pragma once
// The real main menu scene after a boot in the splash scene, with the game's systems, so its screens, animator,
// buttons and keys work as in the game.
#include <string>

#include "engine/core/api.h"
#include "engine/store/store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "game/menu/main_menu.h"
#include "game/state/game_master.h"
#include "tests/frame_limit.h"
#include "tests/game/stage_fixture.h"

namespace menu_test {

using game::GameMaster;
using game::MainMenu;

class MenuFixture : public game_test::StageFixture {
 protected:
  // A launch: boots in the splash scene with the store as earlier launches left it. A game master from an earlier
  // launch of the test goes first, with the shared state.
  void Boot() {
    if (engine::GameObject* old = engine::FindObject("GameMaster")) {
      engine::Destroy(old);
      Frames(1);
      game::ResetSharedState();
    }
    rt.scenes.LoadSceneNow("Splash");
    Frames(1);
  }
  // Boots and loads the menu; its controller starts on the next frame.
  void OpenMenu() {
    Boot();
    rt.scenes.LoadSceneNow("MainMenu");
    Frames(1);
  }
  void Relaunch() { OpenMenu(); }
  // A later launch of a player who answered the privacy question (consent given) on an earlier one.
  void AnsweredBefore() {
    Store().SetInt("BU", 1);
    Store().SetInt("gcg", 0);
  }
  MainMenu& Menu() { return *MainMenu::Instance; }
  GameMaster& Gm() { return *engine::FindObject("GameMaster")->GetComponent<GameMaster>(); }
  engine::Store& Store() { return engine::GameStore(); }
  // An object of the menu canvas by its path below "MenuCanvas", shown or not.
  engine::GameObject& At(const std::string& path) {
    engine::Transform* t = engine::FindObject("MenuCanvas")->transform().Find(path);
    if (!t) throw std::runtime_error("no MenuCanvas/" + path);
    return t->gameObject();
  }
  bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
  void Run(float seconds) {
    const float until = rt.time.time + seconds - 1e-4f;
    for (int f = 0; rt.time.time < until; ++f) {
      ASSERT_LT(f, test_support::FrameLimit(seconds)) << test_support::StoodStill(seconds);
      rt.Frame(game_test::kFrame);
    }
  }
  void Key(const char* key) {
    input->Press(key);
    Frames(1);
    input->Release(key);
    Frames(1);
  }
  std::string Selected() {
    engine::UIButton* b = engine::GameUI().selected();
    return b ? b->gameObject().name() : "none";
  }
};

}  // namespace menu_test
