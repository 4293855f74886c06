#pragma once
// The Workshop with its hero, for the tests of its hill and its stack of jump-through ledges at the map's left end.
#include <string>

#include "engine/core/api.h"
#include "tests/game/stage_fixture.h"

namespace game_test {

class WorkshopTerrain : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    rt.scenes.LoadSceneNow("Workshop");
    Frames(3);
    hero = Hero();
    ASSERT_NE(hero, nullptr);
  }
  // The live walker standing between two x, or nullptr.
  engine::GameObject* WalkerBetween(float left, float right) {
    engine::GameObject* walker = nullptr;
    rt.objects.ForEach([&](engine::GameObject& go) {
      const float x = go.transform().position().x;
      if (go.name() == "Walker" && go.activeInHierarchy() && x > left && x < right) walker = &go;
    });
    return walker;
  }

  game::WF_Controlls* hero = nullptr;
};

}  // namespace game_test
