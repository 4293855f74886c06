// A refused press in the menu says why: what was pressed shakes its head with the refusal sound, a purchase short of
// coins says how many are needed, and the price of every dialog that takes coins is there before the press.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/ui/ui_text.h"
#include "tests/game/menu/menu_fixture.h"

namespace menu_test {
namespace {

// Turns down presses in the loaded main menu and reads the outcome back from the scene: the screen
// position of the shaking control, the recorded sounds, the note's text and the static GameMaster
// values. SetUp swaps in a recording audio backend, so clips are counted from its list. The first
// test boots the menu afresh for each row with its own purse, opens a dialog, presses, and samples
// the shake frame by frame. The second presses nothing to buy and only compares the price labels
// with the stored upgrade levels, then with the two world dialogs.
class RefusalsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The audio system owns the backend and the runtime holds the system, so `sounds` only borrows
    // it and must not outlive them.
    sounds = &rt.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingAudioBackend>()))
                  .backendAs<engine::RecordingAudioBackend>();
    AnsweredBefore();
  }
  std::string Text(const std::string& path) { return At(path).GetComponent<engine::UIText>()->text; }
  float X(const std::string& path) { return engine::GameUI().ScreenRectOf(At(path))->x; }
  // The widest swing of `path` from where it stood over `seconds`, and how far from there it ends.
  std::pair<float, float> Swing(const std::string& path, float seconds) {
    // The resting place is read before a frame runs, so call this straight after the press; a
    // frame in between could record a position already in mid-shake.
    const float rest = X(path);
    float widest = 0;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      Frames(1);
      // A target that is hidden adds nothing to the swing, and one hidden at the end counts as
      // being back at rest.
      if (At(path).activeInHierarchy()) widest = std::max(widest, std::abs(X(path) - rest));
    }
    return {widest, At(path).activeInHierarchy() ? std::abs(X(path) - rest) : 0.f};
  }
  int Refusals() {
    return static_cast<int>(std::count_if(sounds->sounds().begin(), sounds->sounds().end(),
                                          [](const engine::RecordedSound& s) { return s.clip == "sounds/refuse.wav"; }));
  }
  engine::RecordingAudioBackend* sounds = nullptr;
};

TEST_F(RefusalsTest, EveryRefusedPressShakesWithTheRefusalSoundAndSaysWhy) {
  struct Row {
    const char* what;
    int coins;
    int menuPoint;                          // the screen the menu opens on
    std::function<void(MainMenu&)> open;    // brings up the dialog pressed in, if any
    std::function<void(MainMenu&)> press;   // the refused press; none: a click on the shaking button itself
    const char* shakes;                     // below MenuCanvas
    const char* note;                       // says why, or empty
    const char* says;
  };
  const auto none = [](MainMenu&) {};
  const Row rows[] = {
      {"a closed stage", 0, 3, none, nullptr, "Menu/MountainStages/Stage3", "", ""},
      {"the Dungeon with a coin too few", 499, 0, [](MainMenu& m) { m.But_World2(); },
       [](MainMenu& m) { m.UnlockW2(); }, "Wallet", "CoinNote", "500 coins needed"},
      {"the Winter with a coin too few", 999, 0, [](MainMenu& m) { m.But_World3(); },
       [](MainMenu& m) { m.UnlockW3(); }, "Wallet", "CoinNote", "1000 coins needed"},
      {"a heart with a coin too few", 99, 0, [](MainMenu& m) { m.OpenUpgradeDialog(); },
       [](MainMenu& m) { m.UpgradeHealth(); }, "Dialogs/UpgradeDialog/Panel/HeartsRow/Price",
       "Dialogs/UpgradeDialog/Panel/Note", "100 coins needed"},
      {"stones with a coin too few", 99, 0, [](MainMenu& m) { m.OpenUpgradeDialog(); },
       [](MainMenu& m) { m.UpgradeAmmo(); }, "Dialogs/UpgradeDialog/Panel/StonesRow/Price",
       "Dialogs/UpgradeDialog/Panel/Note", "100 coins needed"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The purse is stored before the menu starts, and the same number is expected in
    // GameMaster::totalCoins after the press.
    Store().SetInt("totCo", row.coins);
    Boot();
    // Has to be set before the scene loads, because it decides which screen the menu opens on.
    GameMaster::menuPoint = row.menuPoint;
    rt.scenes.LoadSceneNow("MainMenu");
    Run(0.6f);
    row.open(Menu());
    Run(0.1f);
    ASSERT_TRUE(Shown(row.shakes));
    // A null press makes an empty std::function, which tests false; only the closed stage row has
    // one.
    if (!row.press) {
      EXPECT_TRUE(Shown(std::string(row.shakes) + "/Lock")) << "a closed stage shows its padlock";
    }
    // The note's own text has to be kept now, since the refusal replaces it; a row with an empty
    // note path looks nothing up.
    const std::string before = *row.note ? Text(row.note) : "";
    const int stage = GameMaster::stageID;
    // Drops whatever sounded while the menu and the dialog opened, so the single refusal counted
    // below belongs to this press.
    sounds->Clear();
    if (row.press) row.press(Menu());
    else At(row.shakes).GetComponent<engine::UIButton>()->Click();
    const auto [widest, after] = Swing(row.shakes, 0.6f);
    EXPECT_GE(widest, 2.f) << "it shakes";
    EXPECT_LT(after, 0.01f) << "and stands where it was";
    EXPECT_EQ(Refusals(), 1) << "with the refusal sound";
    EXPECT_EQ(GameMaster::totalCoins, row.coins) << "nothing is bought";
    EXPECT_EQ(GameMaster::stageID, stage) << "no stage starts";
    if (*row.note) {
      EXPECT_TRUE(Shown(row.note));
      EXPECT_EQ(Text(row.note), row.says);
      // The note was read about 0.6 s after the press, once the swing was over; two seconds more
      // must be enough for it to change back.
      Run(2.0f);
      EXPECT_EQ(Text(row.note), before) << "the note gets its own text back";
    }
  }
}

TEST_F(RefusalsTest, EveryDialogThatTakesCoinsShowsItsPriceAndACappedUpgradeReadsMax) {
  struct Row {
    int maxHp, maxAmmo;
    const char* hearts;
    const char* stones;
  };
  // The first two rows are priced by level, 100 coins and then 300; the last has both upgrades at
  // their cap, where the label turns to Max.
  for (const Row& row : {Row{3, 5, "100", "100"}, Row{5, 15, "300", "300"}, Row{6, 20, "Max", "Max"}}) {
    SCOPED_TRACE(std::to_string(row.maxHp) + " hearts, " + std::to_string(row.maxAmmo) + " stones");
    Store().SetInt("mH", row.maxHp);
    Store().SetInt("mA", row.maxAmmo);
    Relaunch();
    Run(0.3f);
    Menu().OpenUpgradeDialog();
    Run(0.1f);
    const std::string rows[] = {"Dialogs/UpgradeDialog/Panel/HeartsRow", "Dialogs/UpgradeDialog/Panel/StonesRow"};
    const char* prices[] = {row.hearts, row.stones};
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(Text(rows[k] + "/Price/Text"), prices[k]) << rows[k];
      // Wrapped in std::string so that the text is compared; two plain char pointers would compare
      // addresses.
      EXPECT_EQ(Shown(rows[k] + "/Price/Coin"), std::string(prices[k]) != "Max") << "no coin beside Max";
    }
  }
  // The last row leaves the upgrade dialog open, so it is closed before the world dialogs are
  // brought up.
  Menu().CloseUpgradeDialog();
  for (const auto& [open, dialog, price] : {std::tuple{&MainMenu::But_World2, "UnlockDungeon", "500"},
                                           std::tuple{&MainMenu::But_World3, "UnlockWinter", "1000"}}) {
    (Menu().*open)();
    Run(0.1f);
    ASSERT_TRUE(Shown(std::string("Dialogs/") + dialog));
    EXPECT_EQ(Text(std::string("Dialogs/") + dialog + "/Panel/Price/Text"), price) << dialog;
    EXPECT_TRUE(Shown(std::string("Dialogs/") + dialog + "/Panel/Price/Coin"));
    // The dialog is closed by index, 0 for the Dungeon and 1 for the Winter, before the next one
    // opens.
    Menu().CloseUnlockDialog(std::string(dialog) == "UnlockDungeon" ? 0 : 1);
  }
}

}  // namespace
}  // namespace menu_test
