// Spending coins in the real menu: opening worlds, the two upgrades with their prices and caps, the displays.
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "tests/game/menu/menu_fixture.h"

namespace menu_test {
namespace {

class MenuShopTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    AnsweredBefore();
  }
  std::string Text(const std::string& path) { return At(path).GetComponent<engine::UIText>()->text; }
};

TEST_F(MenuShopTest, AWorldOpensOnlyForEnoughCoins) {
  struct Row {
    int coins;
    bool opens;
    int left;
  };
  for (Row row : {Row{499, false, 499}, Row{500, true, 0}, Row{730, true, 230}}) {
    SCOPED_TRACE(row.coins);
    Store().SetInt("w2u", 0);
    Store().SetInt("totCo", row.coins);
    Relaunch();
    Run(0.2f);
    EXPECT_EQ(Text("Menu/WorldScreen/DungeonCard/Locked/Price/Text"), "500") << "the closed world shows its price";
    Menu().But_World2();
    Run(0.5f);
    EXPECT_TRUE(Shown("Dialogs/UnlockDungeon")) << "a closed world's card asks first";
    EXPECT_EQ(Menu().currentPosition, 0) << "and stays where it is";
    Menu().UnlockW2();
    EXPECT_FALSE(Shown("Dialogs/UnlockDungeon"));
    EXPECT_EQ(GameMaster::w2Unlocked, row.opens ? 1 : 0);
    EXPECT_EQ(Store().GetInt("w2u"), row.opens ? 1 : 0);
    EXPECT_EQ(Store().GetInt("totCo"), row.left);
    EXPECT_EQ(At("Menu/WorldScreen/DungeonCard/Locked").activeSelf(), !row.opens);
    Menu().But_World2();
    Run(0.5f);
    EXPECT_EQ(Menu().currentPosition, row.opens ? 4 : 0) << "an open world's card moves to its stages";
  }
}

TEST_F(MenuShopTest, StonesStepUpWithTheirPricesUntilTheCap) {
  Store().SetInt("totCo", 650);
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
  for (Row row : {Row{550, 10, "200"}, Row{350, 15, "300"}, Row{50, 20, "300"}}) {
    SCOPED_TRACE(row.maxAmmo);
    Menu().UpgradeAmmo();
    Menu().UpgradeAmmo();  // a second press within 0.6 s buys nothing
    EXPECT_EQ(GameMaster::totalCoins, row.coinsLeft);
    EXPECT_EQ(GameMaster::maxAmmo, row.maxAmmo);
    Run(0.25f);
    EXPECT_EQ(Text("Dialogs/UpgradeDialog/Panel/StonesRow/Stones"),
              std::to_string(row.maxAmmo) + " / " + std::to_string(row.maxAmmo)) << "buying refills the stones";
    EXPECT_EQ(Text("Dialogs/UpgradeDialog/Panel/StonesRow/Price/Text"), row.nextPrice);
    EXPECT_EQ(Store().GetInt("mA"), row.maxAmmo);
    EXPECT_EQ(Store().GetInt("totAm"), row.maxAmmo);
    EXPECT_EQ(Store().GetInt("totCo"), row.coinsLeft);
    Run(0.4f);
  }
  EXPECT_FALSE(At("Dialogs/UpgradeDialog/Panel/StonesRow/BuyStones").activeSelf()) << "the cap hides the buy button";
  Menu().CloseUpgradeDialog();
  EXPECT_FALSE(At("Menu/MainScreen/Buttons/StonesButton").activeSelf()) << "and its menu button for good";
  EXPECT_TRUE(At("Menu/MainScreen/Buttons/HeartsButton").activeSelf());
}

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
  Run(0.7f);
  const int coins = GameMaster::totalCoins;
  Menu().UpgradeAmmo();
  Menu().UpgradeHealth();
  EXPECT_EQ(GameMaster::totalCoins, coins) << "nothing left to buy, nothing paid";
  EXPECT_EQ(GameMaster::maxAmmo, 20);
  EXPECT_EQ(GameMaster::maxHp, 6);
  EXPECT_FALSE(At("Dialogs/UpgradeDialog/Panel/StonesRow/BuyStones").activeSelf());
}

TEST_F(MenuShopTest, HeartsStepUpColourTheOwnedHeartsAndFillTheNextStage) {
  Store().SetInt("totCo", 250);
  Store().SetInt("mH", 5);
  Store().SetInt("cH", 2);
  OpenMenu();
  Run(0.2f);
  const engine::Color owned = Menu().heartimgCol;
  auto colour = [&](const std::string& path) { return At(path).GetComponent<engine::UIImage>()->color; };
  EXPECT_EQ(colour("StuffDisplay/Hearts/Heart5"), owned);
  EXPECT_NE(colour("StuffDisplay/Hearts/Heart6"), owned);
  EXPECT_EQ(Text("Dialogs/UpgradeDialog/Panel/HeartsRow/Price/Text"), "300");
  Menu().OpenUpgradeDialog();
  Menu().UpgradeHealth();
  EXPECT_EQ(GameMaster::totalCoins, 250) << "too few coins: ignored";
  GameMaster::totalCoins = 300;
  Menu().UpgradeHealth();
  EXPECT_EQ(GameMaster::maxHp, 6);
  EXPECT_EQ(GameMaster::currentHp, 6);
  EXPECT_EQ(Store().GetInt("cH"), 6);
  EXPECT_EQ(Store().GetInt("mH"), 6);
  Run(0.25f);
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
