// The free-coin chest on the wall clock, the sound and music switches with their images, and web addresses.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/platform/app_services.h"
#include "engine/platform/clock.h"
#include "engine/render/sprite.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/menu/audio_buttons.h"
#include "game/menu/timed_reward.h"
#include "tests/game/menu/menu_fixture.h"

namespace menu_test {
namespace {

using game::TimedReward;

// Countdown rounds to the nearest whole second before it splits the time into hours, minutes and
// seconds. Rounding the seconds part alone would turn 119.6 into "0h 01m 60s"; rounding first
// gives 120, so "0h 02m 00s".
TEST(TimedRewardTest, CountdownTextsNeverShowSixtySeconds) {
  struct Row {
    float secondsLeft;
    const char* text;
  };
  // 3725.4 rounds to 3725 = 1 * 3600 + 2 * 60 + 5. Minutes and seconds are padded to two digits,
  // hours are not, and 3599.5 carries through both fields to a full hour.
  for (Row row : {Row{3725.4f, "1h 02m 05s"}, Row{15, "0h 00m 15s"}, Row{0, "0h 00m 00s"}, Row{59.4f, "0h 00m 59s"},
                  Row{119.6f, "0h 02m 00s"}, Row{3599.5f, "1h 00m 00s"}, Row{14400, "4h 00m 00s"},
                  Row{36000.2f, "10h 00m 00s"}})
    EXPECT_EQ(TimedReward::Countdown(row.secondsLeft), row.text) << row.secondsLeft;
}

// SecondsLeft takes the present moment, the opening moment (both in ticks) and the wait in
// milliseconds. 15000 ms with 10 seconds gone leaves 5; a result below zero means ready.
TEST(TimedRewardTest, TheWaitOnTheWallClock) {
  const uint64_t opened = 638'000'000'000'000'000ull;
  const uint64_t second = engine::kTicksPerSecond;
  EXPECT_FLOAT_EQ(TimedReward::SecondsLeft(opened, opened, 15000), 15);
  EXPECT_FLOAT_EQ(TimedReward::SecondsLeft(opened + 10 * second, opened, 15000), 5);
  EXPECT_LT(TimedReward::SecondsLeft(opened + 16 * second, opened, 15000), 0);
  // A plain difference would give 15 + 3600 = 3615 seconds here and lock the chest for as long as
  // the clock was set back, so an opening moment in the future has to count as ready.
  EXPECT_LT(TimedReward::SecondsLeft(opened - 3600 * second, opened, 15000), 0) << "a clock set back: ready at once";
  EXPECT_LT(TimedReward::SecondsLeft(opened, 0, 14'400'000), 0) << "never opened";
  // The whole string must be digits that fit uint64_t: a sign, a leading space, a trailing letter
  // or an overflow gives 0, the same value that stands for never opened. A lenient parser would
  // read "12x" as 12.
  for (const char* stored : {"", "abc", "12x", "-5", " 7", "99999999999999999999999"})
    EXPECT_EQ(TimedReward::ParseMoment(stored), 0u) << "'" << stored << "' reads as never opened";
  EXPECT_EQ(TimedReward::ParseMoment("638000000000000000"), opened);
}

class ChestAndTogglesTest : public MenuFixture {
 protected:
  // The override reads the member at each call, so a test moves the wall clock by changing now;
  // running frames leaves it where it is.
  void SetUp() override {
    MenuFixture::SetUp();
    AnsweredBefore();
    engine::WallClock().Override([this] { return now; });
  }
  // The override captures this fixture, so it is taken off before the fixture goes; left in place,
  // it would read a dead object in a later test.
  void TearDown() override {
    engine::WallClock().Override({});
    MenuFixture::TearDown();
  }
  std::string Timer() { return At("Menu/MainScreen/Buttons/Chest/Timer").GetComponent<engine::UIText>()->text; }
  engine::UIButton& ChestButton() { return *At("Menu/MainScreen/Buttons/Chest").GetComponent<engine::UIButton>(); }
  uint64_t now = 638'000'000'000'000'000ull;
};

// One chest followed through a whole period: ready, opened, refused, waiting, at the exact end of
// the wait, and ready again after a relaunch. Only the stored "LCO" moment carries the wait over
// the relaunch.
TEST_F(ChestAndTogglesTest, TheChestPaysOnceAndWaitsItsPeriodEvenAcrossLaunches) {
  GameMaster::totalCoins = 0;
  OpenMenu();
  Run(0.1f);
  EXPECT_EQ(Timer(), "Ready!") << "nothing stored: ready at once";
  EXPECT_TRUE(ChestButton().interactable);
  // Read from the scene's component, in milliseconds, and kept as a copy because the relaunch
  // below loads the menu again.
  const float wait = At("Menu/MainScreen/Buttons/Chest").GetComponent<TimedReward>()->msToWait;

  ChestButton().Click();
  EXPECT_EQ(Store().GetString("LCO", "0"), std::to_string(now));
  EXPECT_FALSE(ChestButton().interactable);
  EXPECT_TRUE(engine::FindObject("CoinReward")) << "the coin reward popup shows";
  EXPECT_EQ(GameMaster::totalCoins, 100);
  EXPECT_EQ(Store().GetInt("totCo"), 100);
  ChestButton().Click();
  EXPECT_EQ(GameMaster::totalCoins, 100) << "a closed chest pays nothing";
  Key("Escape");
  EXPECT_FALSE(engine::FindObject("CoinReward")) << "the back key closes the popup";
  EXPECT_FALSE(Shown("Dialogs/ExitDialog")) << "and nothing behind it";
  Frames(1);
  EXPECT_EQ(Timer(), "4h 00m 00s") << "the menu's chest waits four hours";
  EXPECT_FALSE(At("Menu/MainScreen/Buttons/Chest/CoinText").activeSelf());

  // At this moment SecondsLeft is exactly 0, and the chest opens only below zero. Five seconds
  // more bring it to -5.
  now += static_cast<uint64_t>(wait) * TimedReward::kTicksPerMs;  // exactly the wait: not yet
  Frames(1);
  EXPECT_FALSE(ChestButton().interactable);
  now += 5 * engine::kTicksPerSecond;
  Relaunch();  // the game was closed during the wait
  Run(0.1f);
  EXPECT_EQ(Timer(), "Ready!");
  EXPECT_TRUE(ChestButton().interactable);
  EXPECT_TRUE(At("Menu/MainScreen/Buttons/Chest/CoinText").activeSelf());
}

// A store that remembers the keys of each transaction.
class TransactionLog : public engine::MemoryStore {
 public:
  // Adds one entry per call, then hands the writes to the memory store so that reads still see
  // them.
  bool Write(const std::vector<engine::StoreWrite>& writes) override {
    std::vector<std::string> keys;
    for (const auto& w : writes) keys.push_back(w.key);
    transactions.push_back(keys);
    return MemoryStore::Write(writes);
  }
  std::vector<std::vector<std::string>> transactions;
};

// The chest's coins and its clock land in one write: a kill between two writes would pay it again at the next
// launch (or lose its coins).
TEST_F(ChestAndTogglesTest, OpeningTheChestStoresItsCoinsAndItsClockTogether) {
  // The runtime takes ownership of the store, so a reference is kept to look at the log
  // afterwards. The answers from SetUp went to the store used before, which is why AnsweredBefore
  // runs again on this one.
  auto log = std::make_unique<TransactionLog>();
  TransactionLog& writes = *log;
  rt.SetStore(std::move(log));
  AnsweredBefore();
  Store().SetInt("totCo", 40);
  OpenMenu();
  Run(0.1f);
  // Drops what opening the menu wrote, so that what remains comes from the click and the frames
  // after it.
  writes.transactions.clear();
  ChestButton().Click();
  // Two frames give a late second write the time to show up in the count.
  Frames(2);
  ASSERT_EQ(writes.transactions.size(), 1u);
  std::vector<std::string> keys = writes.transactions[0];
  // The order of the keys within one transaction does not matter.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"LCO", "totCo"}));
  EXPECT_EQ(Store().GetInt("totCo"), 140);
  EXPECT_EQ(Store().GetString("LCO", "0"), std::to_string(now));
}

TEST_F(ChestAndTogglesTest, AClockSetBackAndAnUnreadableMomentLeaveTheChestReady) {
  // The first moment lies after now, as if the clock had been set back; the second does not parse
  // and reads as 0.
  for (const char* stored : {"639000000000000000", "not a number"}) {
    SCOPED_TRACE(stored);
    Store().SetString("LCO", stored);
    Relaunch();
    Run(0.1f);
    EXPECT_EQ(Timer(), "Ready!");
    EXPECT_TRUE(ChestButton().interactable);
  }
}

// The stored numbers run against their key names: 0 is on and 1 is off. A press turns 0 into 1 and
// any other value tried here into 0, so the music's 2 goes to 0 and not to 1.
TEST_F(ChestAndTogglesTest, SwitchesToggleStoreAndShowTheirState) {
  Store().SetInt("MusicOn", 2);  // never written by the game: plays, but shown as off
  OpenMenu();
  Run(0.1f);
  // Tells the state by comparing the icon's sprite with the switch's own two images; "?" means it
  // shows neither.
  auto look = [&](const char* button) {
    const auto* image = At(std::string("Menu/MainScreen/Buttons/") + button + "/Icon").GetComponent<engine::UIImage>();
    const auto* sw = At(std::string("Menu/MainScreen/Buttons/") + button + "/Icon").GetComponent<game::AudioButtons>();
    return image->sprite == sw->imgON ? "on" : image->sprite == sw->imgOFF ? "off" : "?";
  };
  EXPECT_STREQ(look("SoundButton"), "on");
  EXPECT_STREQ(look("MusicButton"), "off");
  EXPECT_FLOAT_EQ(Gm().audiS.Get()->volume, 0.1f) << "only exactly 1 mutes the music";

  struct Step {
    const char* press;
    int soundOn, musicOn;
    const char* soundLook;
    const char* musicLook;
  };
  for (Step step : {Step{"SoundButton", 1, 2, "off", "off"}, Step{"SoundButton", 0, 2, "on", "off"},
                    Step{"MusicButton", 0, 0, "on", "on"}, Step{"MusicButton", 0, 1, "on", "off"}}) {
    // The store is checked right after the click, the images only a frame later.
    At(std::string("Menu/MainScreen/Buttons/") + step.press).GetComponent<engine::UIButton>()->Click();
    EXPECT_EQ(Store().GetInt("SoundOn"), step.soundOn);
    EXPECT_EQ(Store().GetInt("MusicOn"), step.musicOn);
    Frames(1);
    EXPECT_STREQ(look("SoundButton"), step.soundLook) << "the frame after the press";
    EXPECT_STREQ(look("MusicButton"), step.musicLook);
  }
  EXPECT_FLOAT_EQ(Gm().audiS.Get()->volume, 0) << "muted";
}

// The address holds characters that a shell or an encoder would change, and it must arrive
// unaltered.
TEST_F(ChestAndTogglesTest, AnAddressGoesToTheUrlHandlerAsItIs) {
  OpenMenu();
  Menu().URLIncom("https://example.org/pokko?a=1;b=$(x)");
  ASSERT_FALSE(rt.app.openedURLs().empty());
  EXPECT_EQ(rt.app.openedURLs().back(), "https://example.org/pokko?a=1;b=$(x)");
}

}  // namespace
}  // namespace menu_test
