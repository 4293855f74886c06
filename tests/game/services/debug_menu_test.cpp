// The debug menu: its five lines of live values, the progress buttons, and its place in the debug window only.
#include "game/services/debug_menu.h"

#include "engine/render/debug_window.h"
#include "engine/render/graphics.h"
#include "tests/game/services/ad_master_fixture.h"

namespace services_test {
namespace {

using game::DebugMenu;
using game::GameMaster;

// Puts a DebugMenu on the fixture's booted master, then compares its text with the scheduler's
// values and its buttons with the store and GameMaster's static fields. AddMenu boots the game
// itself, so store values meant for the launch are written before it is called. The window test
// builds the menu twice, without and then with a debug window.
class DebugMenuTest : public AdMasterFixture {
 protected:
  DebugMenu& AddMenu() {
    Boot();
    DebugMenu& menu = master->AddComponent<DebugMenu>();
    Frames(1);
    return menu;
  }
};

TEST_F(DebugMenuTest, FiveLinesOfLiveValues) {
  store().SetInt(game::keys::kBootUps, 3);
  store().SetInt(game::keys::kConsent, 1);
  DebugMenu& menu = AddMenu();
  ads.cachedVideos.insert("Default");  // a video cached for coins only, nothing loaded at the unit network
  // Two frames let the scheduler read the cache and the menu rebuild its text afterwards,
  // whichever of them updates first.
  Frames(2);
  EXPECT_EQ(menu.statusText, "nrBu: 3\nvfreq: 2\ncbCoins: True cbSkip: False\nadmobCoins: False\nconsent: 1");
}

TEST_F(DebugMenuTest, ProgressButtonsWriteTheStore) {
  DebugMenu& menu = AddMenu();
  GameMaster::totalCoins = 70;
  GameMaster::maxHp = 6;
  GameMaster::maxAmmo = 20;
  GameMaster::currentHp = 6;
  menu.PfGiveCoins(1000);
  // The key is spelled out, so a changed name for the saved coins would show here: 70 + 1000 =
  // 1070.
  EXPECT_EQ(store().GetInt("totCo"), 1070);
  menu.PfDelteCoins();
  EXPECT_EQ(GameMaster::totalCoins, 0);
  EXPECT_EQ(store().GetInt("totCo"), 0);
  menu.PfDeleteUpgrades();
  EXPECT_EQ(store().GetInt("mH"), 3);
  EXPECT_EQ(store().GetInt("mA"), 5);
  EXPECT_EQ(GameMaster::currentHp, 6) << "the hearts of the next start are left as they are";

  menu.PfDeleteAll();
  EXPECT_TRUE(store().Entries().empty());
  EXPECT_EQ(GameMaster::maxHp, 3) << "the values in memory stay until the next save point";
}

TEST_F(DebugMenuTest, TheMenuIsInTheDebugWindowOnlyWhenTheRunHasOne) {
  EXPECT_FALSE(AddMenu().inDebugWindow()) << "no --debug, no window, no menu";

  auto& graphics = rt.AddSystem(std::make_unique<engine::Graphics>(engine::WindowOptions{.headless = true}));
  engine::DebugWindow& window = engine::DebugWindow::Open(graphics);
  // The first menu goes with its master; the second is made once the window is open.
  engine::Destroy(master);
  Frames(1);
  game::ResetSharedState();
  DebugMenu& menu = AddMenu();
  EXPECT_TRUE(menu.inDebugWindow());
  EXPECT_TRUE(window.HasPanel(DebugMenu::kPanelTitle));
  menu.OpenDebugWindow(true);
  EXPECT_TRUE(window.shown());
  menu.OpenDebugWindow(false);
  EXPECT_FALSE(window.shown());
  // Closed before the runtime goes, because the window was opened on graphics that the runtime
  // owns.
  engine::DebugWindow::Close();
}

}  // namespace
}  // namespace services_test
