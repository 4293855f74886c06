// The game master's boot: what it reads, what it repairs and writes back, and the "GameStarted" event.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/api.h"
#include "engine/core/object_registry.h"
#include "engine/platform/log.h"
#include "engine/store/store.h"
#include "game/state/menu_points.h"
#include "tests/engine/platform/analytics_fake.h"
#include "tests/game/state/game_master_fixture.h"

namespace game_state_test {
namespace {

using game::GameMaster;
using Entries = std::map<std::string, int>;

// Treats the whole store as one sorted map, so a single comparison shows a missing, changed or
// unexpected entry.
class GameMasterBootTest : public GameMasterFixture {
 protected:
  // Adds or overwrites the given keys and leaves others alone, so a test that needs an exact store
  // must empty it first.
  void Store(const Entries& entries) {
    for (const auto& [key, value] : entries) rt.store().SetInt(key, value);
  }
  // Works only while every value in the store is a whole number: std::stoi throws on text with no
  // leading digits.
  Entries Stored() {
    Entries out;
    for (const auto& e : rt.store().Entries()) out[e.key] = std::stoi(e.value);
    return out;
  }
  // A missing events file gives an empty list, not an error. ordered_json keeps the fields in the
  // order they were written, so dump() can be compared with a literal text.
  std::vector<nlohmann::ordered_json> AnalyticsLines() {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(analytics.eventsFile());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }
};

// Boot has two outputs that may differ: the event carries the values as they were read, while
// memory and the store get the repaired ones. With mH 7 stored, the event says 7 but memory and
// store end at 6.
TEST_F(GameMasterBootTest, ReadsRepairsWritesBackAndReportsTheValuesAsRead) {
  struct Case {
    const char* what;
    Entries stored;
    int currentHp, maxHp, maxAmmo, isSoundOn, isMusicOn;  // in memory after boot
    Entries written;                                       // what boot adds to or changes in the store
    const char* reported;                                  // the event's values
  };
  constexpr int kLargest = std::numeric_limits<int>::max();
  const Entries kPlayer = {{"cH", 4}, {"mH", 5}, {"mA", 15}, {"totCo", 230}, {"lplyd", 17}, {"BU", 6}};
  // Copies kPlayer and replaces just the named keys: with({{"cH", 0}}) still has mH 5, mA 15 and
  // the other three entries.
  auto with = [&](Entries changes) {
    Entries e = kPlayer;
    for (const auto& [k, v] : changes) e[k] = v;
    return e;
  };
  // The rows fix the limits of each repair. cH becomes 3 at 0 and at 7, but 6, -2 and a 5 above mH
  // 3 stay, so mH is no limit for it. mH goes from 0 to 3 and is cut to 6; mA goes from 0 to 5 and
  // is cut to 20, while 7 is kept. The sound and music switches are taken as stored, even 2.
  const Case cases[] = {
      {"fresh install", {}, 3, 3, 5, 0, 0, {{"cH", 3}, {"mH", 3}, {"mA", 5}},
       R"({"Levels Played":0,"Nr of Sessions":0,"Max Hp":0,"Max Ammo":0,"Total Coins":0})"},
      {"returning player", kPlayer, 4, 5, 15, 0, 0, {},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":5,"Max Ammo":15,"Total Coins":230})"},
      {"cH 0", with({{"cH", 0}}), 3, 5, 15, 0, 0, {{"cH", 3}},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":5,"Max Ammo":15,"Total Coins":230})"},
      {"cH 5 with mH 3", with({{"cH", 5}, {"mH", 3}}), 5, 3, 15, 0, 0, {},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":3,"Max Ammo":15,"Total Coins":230})"},
      {"cH 6", with({{"cH", 6}}), 6, 5, 15, 0, 0, {},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":5,"Max Ammo":15,"Total Coins":230})"},
      {"cH 7", with({{"cH", 7}}), 3, 5, 15, 0, 0, {{"cH", 3}},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":5,"Max Ammo":15,"Total Coins":230})"},
      {"negative cH", with({{"cH", -2}}), -2, 5, 15, 0, 0, {},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":5,"Max Ammo":15,"Total Coins":230})"},
      {"mH 0", with({{"mH", 0}}), 4, 3, 15, 0, 0, {{"mH", 3}},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":0,"Max Ammo":15,"Total Coins":230})"},
      {"mA 0", with({{"mA", 0}}), 4, 5, 5, 0, 0, {{"mA", 5}},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":5,"Max Ammo":0,"Total Coins":230})"},
      {"mH 7 and mA 27, past the caps", with({{"mH", 7}, {"mA", 27}}), 4, 6, 20, 0, 0, {{"mH", 6}, {"mA", 20}},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":7,"Max Ammo":27,"Total Coins":230})"},
      {"mH and mA at the largest", with({{"mH", kLargest}, {"mA", kLargest}}), 4, 6, 20, 0, 0, {{"mH", 6}, {"mA", 20}},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":2147483647,"Max Ammo":2147483647,"Total Coins":230})"},
      {"mA 7, off the steps but under the cap", with({{"mA", 7}}), 4, 5, 7, 0, 0, {},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":5,"Max Ammo":7,"Total Coins":230})"},
      {"MusicOn 1", with({{"MusicOn", 1}}), 4, 5, 15, 0, 1, {},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":5,"Max Ammo":15,"Total Coins":230})"},
      {"MusicOn 2", with({{"MusicOn", 2}}), 4, 5, 15, 0, 2, {},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":5,"Max Ammo":15,"Total Coins":230})"},
      {"SoundOn 2", with({{"SoundOn", 2}}), 4, 5, 15, 2, 0, {},
       R"({"Levels Played":17,"Nr of Sessions":6,"Max Hp":5,"Max Ammo":15,"Total Coins":230})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Statics, store and events file all outlive a case's object. Left as they were, they would
    // carry one case's values into the next, and the count of one event would fail. Removing an
    // events file that does not exist is no error, which the first case relies on.
    GameMaster::ResetStatics();
    rt.store().DeleteAll();
    std::filesystem::remove(analytics.eventsFile());
    Store(c.stored);
    // Each case boots a game master on an object of its own, because boot runs once per component;
    // the fixture's master object stays without one here.
    engine::GameObject& object = engine::CreateObject("GameMaster");
    GameMaster& gm = object.AddComponent<GameMaster>();
    rt.Frame(1.0f / 60);

    EXPECT_EQ(GameMaster::currentHp, c.currentHp);
    EXPECT_EQ(GameMaster::maxHp, c.maxHp);
    EXPECT_EQ(GameMaster::maxAmmo, c.maxAmmo);
    EXPECT_EQ(GameMaster::isSoundOn, c.isSoundOn);
    EXPECT_EQ(GameMaster::isMusicOn, c.isMusicOn);
    EXPECT_EQ(GameMaster::totalCoins, c.stored.contains("totCo") ? c.stored.at("totCo") : 0);
    EXPECT_EQ(GameMaster::nrBU, c.stored.contains("BU") ? c.stored.at("BU") : 0);
    EXPECT_EQ(gm.levelsPlayed, c.stored.contains("lplyd") ? c.stored.at("lplyd") : 0);

    // Lays the expected writes over what was stored and compares everything. For "cH 0" that is
    // the same six entries with cH now 3; an empty list of writes demands an untouched store.
    Entries expected = c.stored;
    for (const auto& [k, v] : c.written) expected[k] = v;
    EXPECT_EQ(Stored(), expected);

    auto lines = AnalyticsLines();
    // Has to stop the test on a wrong count, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "GameStarted");
    EXPECT_EQ(lines[0]["values"].dump(), c.reported);
    engine::Destroy(&object);
    // Lets the destroyed object have its last frame before the next case resets the statics, so
    // nothing it does there can reach that case.
    rt.Frame(1.0f / 60);
  }
}

// The two checks ahead of the first frame cover what construction sets; the checks after it need
// boot to have run on the stored entries.
TEST_F(GameMasterBootTest, TheRestOfBoot) {
  Store({{"BU", 2}, {"w2u", 1}, {"w3u", 0}, {"revc", 9}, {"rtd", 1}, {"MusicOn", 1}});
  GameMaster& gm = AddGameMaster();
  EXPECT_TRUE(gm.canContinue) << "from construction";
  EXPECT_EQ(gm.lastSong, 0);
  rt.Frame(1.0f / 60);
  EXPECT_EQ(master->sceneHandle(), engine::ObjectRegistry::kPersistentScene) << "survives scene loads";
  EXPECT_TRUE(gm.justStartedBu);
  EXPECT_EQ(gm.vfreq, 2);
  EXPECT_EQ(gm.revCounter, 9);
  EXPECT_EQ(gm.rated, 1);
  EXPECT_EQ(GameMaster::w2Unlocked, 1);
  EXPECT_EQ(GameMaster::w3Unlocked, 0);
  EXPECT_EQ(GameMaster::menuPoint, game::menuPoints::kUnset);
  EXPECT_EQ(gm.worldID, "");
  EXPECT_EQ(GameMaster::stageID, 0);
}

TEST_F(GameMasterBootTest, ReportsExactlyOneEventToTheService) {
  engine_test::FakeAnalytics fake;  // current while alive, in place of the fixture's local service
  Store({{"lplyd", 1}, {"BU", 1}, {"mH", 4}, {"mA", 10}, {"totCo", 5}});
  AddGameMaster();
  // Ten frames instead of one, so an event sent again by a later frame would be counted too.
  Frames(10);
  ASSERT_EQ(fake.events.size(), 1u);
  EXPECT_EQ(fake.events[0].name, "GameStarted");
  EXPECT_EQ(fake.events[0].values, (std::vector<engine::EventValue>{
                                       {"Levels Played", 1},
                                       {"Nr of Sessions", 1},
                                       {"Max Hp", 4},
                                       {"Max Ammo", 10},
                                       {"Total Coins", 5},
                                   }));
  // Call counts cannot be negative, so a sum of 0 proves that each of the three is 0.
  EXPECT_EQ(fake.optOutCalls + fake.initializeCalls + fake.consentCheckCalls, 0) << "boot asks nothing else";
}

TEST_F(GameMasterBootTest, AnOptedOutPlayerIsNotReportedAtBoot) {
  analytics.OptOut();  // a launch before this one refused consent
  // A second service on the same folder stands for the next launch: it can know of the refusal
  // only through what the first one left on disk.
  engine::LocalAnalytics thisLaunch(data.Path());
  engine::SetAnalytics(&thisLaunch);
  AddGameMaster();
  Frames(2);
  EXPECT_FALSE(std::filesystem::exists(thisLaunch.eventsFile()));
  // thisLaunch dies at the end of this test body, before the fixture's destructor runs, so the
  // current service must stop pointing at it here.
  engine::SetAnalytics(&analytics);
}

TEST_F(GameMasterBootTest, StraightToTheMenuFromBootWhenAsked) {
  WriteScene("MainMenu", R"({"objects": [{"name": "MenuMarker"}]})");
  GameMaster& gm = AddGameMaster();
  // Must be set before the first frame, because boot reads it there.
  gm.debGoMain = true;
  engine::LogCapture log;
  rt.Frame(1.0f / 60);
  EXPECT_EQ(GameMaster::menuPoint, game::menuPoints::kMainScreen);
  EXPECT_TRUE(log.Contains("Hello"));
  EXPECT_EQ(GameMaster::currentHp, 3) << "the rest of boot ran in the same frame";
  // Brackets the load, due about 1.7 s after boot: the first frame plus 1.6 s ends near 1.62 s,
  // and 0.2 s more ends near 1.82 s.
  Run(1.6f);
  EXPECT_EQ(engine::FindObject("MenuMarker"), nullptr) << "1.2 s, then 0.5 s more";
  Run(0.2f);
  EXPECT_NE(engine::FindObject("MenuMarker"), nullptr);
  // Compares the pointer, so a new object of the same name made by the loaded scene would not
  // pass.
  EXPECT_EQ(engine::FindObject("GameMaster"), master) << "the game master outlives the splash scene";
  EXPECT_EQ(GameMaster::menuPoint, game::menuPoints::kMainScreen);
}

}  // namespace
}  // namespace game_state_test
