// LevelScores in the Mountain world scene (build index 2): the score entry key it composes at a stage start, and
// the clear and skip saves it makes on the frame after they are asked for, against every stored value.
#include "game/hud/level_scores.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "tests/game/hud/hud_fixture.h"

namespace hud_test {
namespace {

using game::LevelScores;

constexpr int kCoins = 57;   // coins owned when the save runs
constexpr int kStones = 6;   // stones the hero carries
constexpr int kNoStars = 0;  // stars collected in the stage
constexpr int kSkip = -1;    // the row is a skip, not a clear

class LevelScoresTest : public ::testing::Test {
 protected:
  LevelScoresTest() : rt(POKKO_TEST_CONTENT_DIR) {}

  // The world scene with no stage switched on: its LevelScores object and a HUD without a hero.
  void SetUp() override {
    game::RegisterAll();
    ResetShared();
    LevelScores::ResetStatics();
    rt.LoadProject();
    rt.SetStore(std::make_unique<WriteLog>());
    {
      engine::LogCapture quiet;  // the loader's note that stage 0 does not exist
      rt.scenes.LoadSceneNow("MountainWorld");
      rt.Frame(kFrame);
    }
    ASSERT_EQ(rt.scenes.activeBuildIndex(), 2);
  }
  void TearDown() override {
    ResetShared();
    LevelScores::ResetStatics();
  }

  // A fresh store holding `stored` under "s2-1" (nothing when 0), and stage 1 started on it.
  WriteLog& StartStage(int stored) {
    auto fresh = std::make_unique<WriteLog>();
    WriteLog& store = *fresh;
    rt.SetStore(std::move(fresh));
    if (stored != 0) store.SetInt("s2-1", stored);
    store.keys.clear();
    game::GameMaster::stageID = 1;
    game::GameMaster::totalCoins = kCoins;
    game::GameMaster::currentHp = 1;
    game::WF_Controlls::ammoCount = kStones;
    engine::LogCapture quiet;
    LevelScores::SetStage();
    return store;
  }

  engine::Runtime rt;
};

TEST_F(LevelScoresTest, SetStageComposesTheKeyAndReadsTheEntry) {
  for (int stored : {0, 2, 4}) {
    StartStage(stored);
    engine::LogCapture log;
    LevelScores::SetStage();
    EXPECT_EQ(LevelScores::currentStageNr, 2);
    EXPECT_EQ(LevelScores::curSta, "s2-1");
    EXPECT_EQ(LevelScores::curStaScore, stored);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Loaded Score for s2-1" + std::to_string(stored)});
  }
  game::GameMaster::stageID = 3;
  rt.store().SetInt("s2-3", 2);
  engine::LogCapture log;
  LevelScores::SetStage();
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Loaded Score for s2-32"}) << "key and value run together";
}

// Stored 0 to 4 against clears with 0 to 3 stars and a skip. A clear keeps the best result and always keeps the
// coins and stones; a first clear without a star is recorded as passed (4); a skip marks only a stage that held
// no stars, and always hands 3 hearts on.
TEST_F(LevelScoresTest, SaveRules) {
  const std::vector<std::string> kTotals{"totCo", "totAm"};
  const std::vector<std::string> kEntryAndTotals{"s2-1", "totCo", "totAm"};
  const std::vector<std::string> kSkipMarked{"s2-1", "cH", "totCo", "totAm"};
  const std::vector<std::string> kSkipKept{"cH", "totCo", "totAm"};
  const std::string kKept = "Old score available... not saving anything";
  struct Row {
    int stored;
    int stars;  // or kSkip
    std::vector<std::string> written;
    int entryAfter;
    std::string logged;  // "" for no line
  };
  const Row rows[] = {
      {0, kNoStars, kEntryAndTotals, 4, "Saved score: 4 to s2-1"},
      {0, 1, kEntryAndTotals, 1, "Saved score: 1 to s2-1"},
      {0, 2, kEntryAndTotals, 2, "Saved score: 2 to s2-1"},
      {0, 3, kEntryAndTotals, 3, "Saved score: 3 to s2-1"},
      {0, kSkip, kSkipMarked, 4, "saved 4"},
      {1, kNoStars, kTotals, 1, ""},
      {1, 1, kEntryAndTotals, 1, "Saved score: 1 to s2-1"},
      {1, 2, kEntryAndTotals, 2, "Saved score: 2 to s2-1"},
      {1, 3, kEntryAndTotals, 3, "Saved score: 3 to s2-1"},
      {1, kSkip, kSkipKept, 1, kKept},
      {2, kNoStars, kTotals, 2, ""},
      {2, 1, kTotals, 2, ""},
      {2, 2, kEntryAndTotals, 2, "Saved score: 2 to s2-1"},
      {2, 3, kEntryAndTotals, 3, "Saved score: 3 to s2-1"},
      {2, kSkip, kSkipKept, 2, kKept},
      {3, kNoStars, kTotals, 3, ""},
      {3, 1, kTotals, 3, ""},
      {3, 2, kTotals, 3, ""},
      {3, 3, kEntryAndTotals, 3, "Saved score: 3 to s2-1"},
      {3, kSkip, kSkipKept, 3, kKept},
      {4, kNoStars, kEntryAndTotals, 4, ""},
      {4, 1, kEntryAndTotals, 1, ""},
      {4, 2, kEntryAndTotals, 2, ""},
      {4, 3, kEntryAndTotals, 3, ""},
      {4, kSkip, kSkipMarked, 4, "saved 4"},
  };
  for (const Row& row : rows) {
    const std::string label = "stored " + std::to_string(row.stored) +
                              (row.stars == kSkip ? ", skip" : ", stars " + std::to_string(row.stars));
    WriteLog& store = StartStage(row.stored);
    engine::LogCapture log;
    if (row.stars == kSkip) {
      LevelScores::doSaveSkip = true;
    } else {
      // What the clear sequence hands over: the stars, or 4 for none.
      LevelScores::starScore = row.stars == kNoStars ? 4 : row.stars;
      LevelScores::doSave = true;
    }
    EXPECT_TRUE(store.keys.empty()) << label << ": nothing before the next frame";
    rt.Frame(kFrame);

    EXPECT_EQ(store.keys, row.written) << label;
    EXPECT_EQ(store.GetInt("s2-1"), row.entryAfter) << label;
    EXPECT_EQ(store.GetInt("totCo"), kCoins) << label;
    EXPECT_EQ(store.GetInt("totAm"), kStones) << label;
    EXPECT_EQ(log.Lines(), row.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.logged})
        << label;
    EXPECT_EQ(LevelScores::curStaScore, row.stored) << label << ": the stage start's reading stays";
    if (row.stars == kSkip) {
      EXPECT_EQ(store.GetInt("cH"), 3) << label;
      EXPECT_EQ(game::GameMaster::currentHp, 3) << label;
      EXPECT_EQ(LevelScores::starScore, row.stored == 0 || row.stored == 4 ? 4 : 0) << label;
    } else {
      EXPECT_EQ(game::GameMaster::currentHp, 1) << label << ": a clear leaves the hearts to the clear sequence";
    }
    LevelScores::starScore = 0;
    EXPECT_FALSE(LevelScores::doSave || LevelScores::doSaveSkip) << label << ": one frame's request";
    store.keys.clear();
    rt.Frame(kFrame);
    EXPECT_TRUE(store.keys.empty()) << label << ": saved once";
  }
}

// A clear whose writes did not reach the store is never reported as saved.
TEST_F(LevelScoresTest, AClearThatDidNotLandIsNotLoggedAsSaved) {
  for (int stored : {0, 1, 4}) {
    WriteLog& store = StartStage(stored);
    store.refuse = true;
    engine::LogCapture log;
    LevelScores::starScore = 3;
    LevelScores::doSave = true;
    rt.Frame(kFrame);
    EXPECT_EQ(store.keys, (std::vector<std::string>{"s2-1", "totCo", "totAm"})) << "stored " << stored;
    EXPECT_FALSE(log.Contains("Saved")) << "stored " << stored;
  }
}

}  // namespace
}  // namespace hud_test
