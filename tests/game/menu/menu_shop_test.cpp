// Spending coins in the real menu: opening worlds, the two upgrades with their prices and caps, the displays.
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "tests/game/menu/menu_fixture.h"

namespace menu_test {
namespace {

class MenuShopTest : public MenuFixture {
 protected:
  // With the consent question already answered, the main screen comes in without waiting for the
  // dialog.
  void SetUp() override {
    MenuFixture::SetUp();
    AnsweredBefore();
  }
  // Reads hidden texts too, since At finds objects whether shown or not; that is how prices are
  // checked inside closed dialogs.
  std::string Text(const std::string& path) { return At(path).GetComponent<engine::UIText>()->text; }
};

// Each world is tried one coin short, at its exact price and above it: 730 - 500 leaves 230, 1250
// - 1000 leaves 250. A refused purchase must leave the coins, the stored values and the lock as
// they were.
TEST_F(MenuShopTest, AWorldOpensOnlyForEnoughCoins) {
  struct Row {
    int world;  // 2 the Dungeon, 3 the Winter
    int coins;
    bool opens;
    int left;
  };
  for (Row row : {Row{2, 499, false, 499}, Row{2, 500, true, 0}, Row{2, 730, true, 230}, Row{3, 999, false, 999},
                  Row{3, 1000, true, 0}, Row{3, 1250, true, 250}}) {
    const bool dungeon = row.world == 2;
    const std::string card = dungeon ? "Menu/WorldScreen/DungeonCard" : "Menu/WorldScreen/WinterCard";
    const std::string dialog = dungeon ? "Dialogs/UnlockDungeon" : "Dialogs/UnlockWinter";
    const std::string key = dungeon ? "w2u" : "w3u";
    const auto pressCard = [&] { dungeon ? Menu().But_World2() : Menu().But_World3(); };
    SCOPED_TRACE(card + " with " + std::to_string(row.coins));
    // An earlier row may have opened this world, so it is closed in the store before the relaunch
    // reads it.
    Store().SetInt(key, 0);
    Store().SetInt("totCo", row.coins);
    Relaunch();
    Run(0.2f);
    EXPECT_EQ(Text(card + "/Locked/Price/Text"), dungeon ? "500" : "1000") << "the closed world shows its price";
    pressCard();
    // Long enough for a screen change to have happened, so that position 0 afterwards means the
    // card did not move on.
    Run(0.5f);
    EXPECT_TRUE(Shown(dialog)) << "a closed world's card asks first";
    EXPECT_EQ(Menu().currentPosition, 0) << "and stays where it is";
    // The dialog closes whether or not the coins suffice; only the unlock and the payment depend
    // on them.
    dungeon ? Menu().UnlockW2() : Menu().UnlockW3();
    EXPECT_FALSE(Shown(dialog));
    EXPECT_EQ(dungeon ? GameMaster::w2Unlocked : GameMaster::w3Unlocked, row.opens ? 1 : 0);
    EXPECT_EQ(Store().GetInt(key), row.opens ? 1 : 0);
    EXPECT_EQ(GameMaster::totalCoins, row.left);
    EXPECT_EQ(Store().GetInt("totCo"), row.left);
    EXPECT_EQ(At(card + "/Locked").activeSelf(), !row.opens);
    pressCard();
    Run(0.5f);
    // World 2 leads to position 4 and world 3 to position 5, the stage screens of the Dungeon and
    // the Winter.
    EXPECT_EQ(Menu().currentPosition, row.opens ? row.world + 2 : 0) << "an open world's card moves to its stages";
  }
}

// The maximum goes 5, 10, 15, 20 for 100, 200 and 300 coins, which add up to the 600 stored here.
// The price text runs one step ahead, showing what the next purchase costs.
TEST_F(MenuShopTest, StonesStepUpWithTheirPricesUntilTheCap) {
  Store().SetInt("totCo", 600);  // the last step is bought with exactly its price
  Store().SetInt("totAm", 3);
  OpenMenu();
  Run(0.2f);
  EXPECT_EQ(Text("StuffDisplay/Stones"), "3 / 5");
  EXPECT_EQ(Text("Dialogs/UpgradeDialog/Panel/StonesRow/Price/Text"), "100");
  Menu().OpenUpgradeDialog();
  EXPECT_FALSE(At("Menu/MainScreen/Buttons/StonesButton").activeSelf());
  struct Row {
    int coinsLeft;
    int maxAmmo;
    const char* nextPrice;
  };
  for (Row row : {Row{500, 10, "200"}, Row{300, 15, "300"}, Row{0, 20, "Max"}}) {
    SCOPED_TRACE(row.maxAmmo);
    Menu().UpgradeAmmo();
    // If this press counted, the first row would end with 300 coins and a maximum of 15 instead of
    // 500 and 10.
    Menu().UpgradeAmmo();  // a second press within 0.6 s buys nothing
    EXPECT_EQ(GameMaster::totalCoins, row.coinsLeft);
    EXPECT_EQ(GameMaster::maxAmmo, row.maxAmmo);
    // The texts follow the purchase after a short delay, while the coins and the maximum change at
    // once.
    Run(0.25f);
    EXPECT_EQ(Text("Dialogs/UpgradeDialog/Panel/StonesRow/Stones"),
              std::to_string(row.maxAmmo) + " / " + std::to_string(row.maxAmmo)) << "buying refills the stones";
    EXPECT_EQ(Text("Dialogs/UpgradeDialog/Panel/StonesRow/Price/Text"), row.nextPrice);
    EXPECT_EQ(Store().GetInt("mA"), row.maxAmmo);
    EXPECT_EQ(Store().GetInt("totAm"), row.maxAmmo);
    EXPECT_EQ(Store().GetInt("totCo"), row.coinsLeft);
    // Together with the 0.25 s above this makes 0.65 s, just past the 0.6 s in which a second
    // press is ignored; a shorter wait would make the next row's purchase fail.
    Run(0.4f);
  }
  EXPECT_FALSE(At("Dialogs/UpgradeDialog/Panel/StonesRow/BuyStones").activeSelf()) << "the cap hides the buy button";
  Menu().CloseUpgradeDialog();
  EXPECT_FALSE(At("Menu/MainScreen/Buttons/StonesButton").activeSelf()) << "and its menu button for good";
  EXPECT_TRUE(At("Menu/MainScreen/Buttons/HeartsButton").activeSelf());
}

// A stored maximum need not lie on a step: 17 + 5 would be 22, so the purchase is held to the cap
// of 20. The hearts start at their cap of 6.
TEST_F(MenuShopTest, AStepFromOffTheStepsStopsAtTheCapAndTheCapSellsNothing) {
  Store().SetInt("totCo", 1000);
  Store().SetInt("mA", 17);
  Store().SetInt("mH", 6);
  OpenMenu();
  Run(0.2f);
  Menu().OpenUpgradeDialog();
  Menu().UpgradeAmmo();
  EXPECT_EQ(GameMaster::maxAmmo, 20);
  EXPECT_EQ(Store().GetInt("mA"), 20);
  // Waits out the 0.6 s after a purchase, so that the next press is refused because of the cap and
  // not because it came too soon.
  Run(0.7f);
  const int coins = GameMaster::totalCoins;
  Menu().UpgradeAmmo();
  Menu().UpgradeHealth();
  EXPECT_EQ(GameMaster::totalCoins, coins) << "nothing left to buy, nothing paid";
  EXPECT_EQ(GameMaster::maxAmmo, 20);
  EXPECT_EQ(GameMaster::maxHp, 6);
  EXPECT_FALSE(At("Dialogs/UpgradeDialog/Panel/StonesRow/BuyStones").activeSelf());
}

// The heart colours follow the maximum, not the current health: with a maximum of 5 and a health
// of 2, Heart5 already has the owned colour. Buying the sixth heart also raises the current health
// from 2 to 6.
TEST_F(MenuShopTest, HeartsStepUpColourTheOwnedHeartsAndFillTheNextStage) {
  Store().SetInt("totCo", 250);
  Store().SetInt("mH", 5);
  Store().SetInt("cH", 2);
  OpenMenu();
  Run(0.2f);
  // A copy, because it is compared again after the relaunch has replaced this menu.
  const engine::Color owned = Menu().heartimgCol;
  auto colour = [&](const std::string& path) { return At(path).GetComponent<engine::UIImage>()->color; };
  EXPECT_EQ(colour("StuffDisplay/Hearts/Heart5"), owned);
  EXPECT_NE(colour("StuffDisplay/Hearts/Heart6"), owned);
  EXPECT_EQ(Text("Dialogs/UpgradeDialog/Panel/HeartsRow/Price/Text"), "300");
  Menu().OpenUpgradeDialog();
  Menu().UpgradeHealth();
  EXPECT_EQ(GameMaster::totalCoins, 250) << "too few coins: ignored";
  // Exactly the price, set between two presses with no frame in between: the refused press must
  // not hold up the one that can pay.
  GameMaster::totalCoins = 300;
  Menu().UpgradeHealth();
  EXPECT_EQ(GameMaster::maxHp, 6);
  EXPECT_EQ(GameMaster::currentHp, 6);
  EXPECT_EQ(Store().GetInt("cH"), 6);
  EXPECT_EQ(Store().GetInt("mH"), 6);
  Run(0.25f);
  // The sixth heart is drawn both in the menu's display and in the upgrade dialog, and both have
  // to take the colour.
  for (const char* heart : {"StuffDisplay/Hearts/Heart6", "Dialogs/UpgradeDialog/Panel/HeartsRow/Hearts/Heart6"})
    EXPECT_EQ(colour(heart), owned) << heart;
  EXPECT_FALSE(At("Dialogs/UpgradeDialog/Panel/HeartsRow/BuyHearts").activeSelf());
  Menu().CloseUpgradeDialog();
  EXPECT_FALSE(At("Menu/MainScreen/Buttons/HeartsButton").activeSelf());

  Relaunch();  // a stored maximum of 6 hides the hearts controls from the start
  Run(0.2f);
  EXPECT_FALSE(At("Menu/MainScreen/Buttons/HeartsButton").activeSelf());
  EXPECT_FALSE(At("Dialogs/UpgradeDialog/Panel/HeartsRow/BuyHearts").activeSelf());
  EXPECT_EQ(colour("StuffDisplay/Hearts/Heart4"), owned);
}

}  // namespace
}  // namespace menu_test
