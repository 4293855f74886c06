// The HUD's top row stays inside the HUD band the stage camera keeps clear: with six hearts and both video offers
// showing, every element of the row lies in the band's height, and none covers another.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/render/rect.h"
#include "engine/ui/ui_system.h"
#include "game/camera/hud_band.h"
#include "tests/game/hud/hud_fixture.h"

namespace hud_test {
namespace {

class HudBandTest : public HudTest {
 protected:
  // Elements of one group (the hearts, the counters) are laid out together; groups must not cover each other.
  static std::string Group(const std::string& path) { return path.substr(0, path.find('/')); }
};

TEST_F(HudBandTest, TheTopRowFitsTheBandWithEveryOfferShowing) {
  engine::UISystem& ui = rt.AddSystem(std::make_unique<engine::UISystem>());
  ads.cachedVideos.insert("Default");
  ads.cachedVideos.insert("Level Complete");
  Boot();
  GameMaster::maxHp = 6;
  GameMaster::stageID = 3;
  MakeStage(6);
  ad->nextCoinsIn = ad->nextSkipIn = -1;
  Frames(2);
  ASSERT_TRUE(Shown(hud->rewCoinsButton));
  ASSERT_TRUE(Shown(hud->lvlSkipButtons));

  const engine::CameraView view;  // the stage camera's view: 20 x 11.25 units on the 640 x 360 screen
  const float bandBottom = game::kHudBand * view.PixelsPerUnit();
  const std::vector<std::string> row = {
      "Hearts/Heart1", "Hearts/Heart2", "Hearts/Heart3", "Hearts/Heart4", "Hearts/Heart5", "Hearts/Heart6",
      "Stars/Star1",   "Stars/Star2",   "Stars/Star3",   "Counters/CoinIcon", "Counters/CoinText",
      "Counters/StoneIcon", "Counters/AmmoText", "TouchControls/PauseButton", "RewCoinsButton",
      "LvlSkipButtons/SkipButton"};
  std::vector<engine::Rect> placed;
  for (const std::string& path : row) {
    engine::Transform* t = hud->transform().Find(path);
    ASSERT_NE(t, nullptr) << path;
    const std::optional<engine::Rect> r = ui.ScreenRectOf(t->gameObject());
    ASSERT_TRUE(r) << path << " is shown";
    EXPECT_GE(r->y, 0) << path;
    EXPECT_LE(r->Bottom(), bandBottom) << path << " reaches below the band";
    for (size_t i = 0; i < placed.size(); ++i)
      EXPECT_FALSE(Group(path) != Group(row[i]) && r->Overlaps(placed[i])) << path << " covers " << row[i];
    placed.push_back(*r);
  }
}

}  // namespace
}  // namespace hud_test
