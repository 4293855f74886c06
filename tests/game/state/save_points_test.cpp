// Each save point writes its entries, and only those, in the order the game relies on, in one transaction.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/runtime.h"
#include "engine/store/memory_store.h"
#include "game/state/save_points.h"
#include "game/state/store_keys.h"

namespace {

// Keeps every write in order, as "key=value", and how many transactions carried them.
class RecordingStore : public engine::MemoryStore {
 public:
  // One flat list for all batches, so it shows the order of writes but not how they were grouped;
  // the transaction count covers that.
  std::vector<std::string> writes;
  int transactions = 0;
  // Records the batch, then hands it to the real memory store, so reads still work after a save.
  bool Write(const std::vector<engine::StoreWrite>& batch) override {
    ++transactions;
    for (const auto& w : batch) {
      // Text is quoted and numbers are not, so a value saved with the wrong type fails the
      // comparison: 5 gives key=5, the text gives key='5'.
      if (const int* n = std::get_if<int>(&w.value)) writes.push_back(w.key + "=" + std::to_string(*n));
      else writes.push_back(w.key + "='" + std::get<std::string>(w.value) + "'");
    }
    return MemoryStore::Write(batch);
  }
};

TEST(SavePointsTest, EachWritesItsEntriesInOrder) {
  namespace sp = game::savePoints;
  struct Case {
    const char* what;
    std::function<void()> save;
    std::vector<std::string> writes;
  };
  // The order inside a row matters as much as the values. Skipping an open stage writes the
  // stage's own entry before the other three, while a cleared stage gets no entry of its own. The
  // chest time is text because its ticks do not fit an int.
  const Case cases[] = {
      {"clear counted", [] { sp::ClearCounted(8); }, {"lplyd=8"}},
      {"clear health", [] { sp::ClearHealth(2); }, {"cH=2"}},
      {"stage saved", [] { sp::StageSaved("s3-7", 2, 140, 9); }, {"s3-7=2", "totCo=140", "totAm=9"}},
      {"skip of an open stage", [] { sp::StageSkipped("s2-1", true, 60, 4); },
       {"s2-1=4", "cH=3", "totCo=60", "totAm=4"}},
      {"skip of a cleared stage", [] { sp::StageSkipped("s2-1", false, 60, 4); }, {"cH=3", "totCo=60", "totAm=4"}},
      {"stage started", [] { sp::StageStarted(5, 2); }, {"revc=5", "cScene=2"}},
      {"world unlocked", [] { sp::WorldUnlocked(game::keys::kWorld3Unlocked, 10); }, {"w3u=1", "totCo=10"}},
      {"stones upgraded", [] { sp::StonesUpgraded(90, 15); }, {"totCo=90", "totAm=15", "mA=15"}},
      {"health upgraded", [] { sp::HealthUpgraded(70, 5); }, {"totCo=70", "cH=5", "mH=5"}},
      {"sound switch", [] { sp::SoundSwitched(1); }, {"SoundOn=1"}},
      {"music switch", [] { sp::MusicSwitched(0); }, {"MusicOn=0"}},
      {"coin reward", [] { sp::CoinRewardShown(300); }, {"totCo=300"}},
      {"consent", [] { sp::ConsentChosen(1); }, {"gcg=1"}},
      {"chest opened", [] { sp::ChestOpened(240, 638'500'000'000'000'000ull); },
       {"totCo=240", "LCO='638500000000000000'"}},
      {"transition advert", [] { sp::TransitionAdvertShown(); }, {"cScene=0"}},
      {"rated", [] { sp::Rated(); }, {"rtd=1"}},
      {"launch counted", [] { sp::LaunchCounted(1); }, {"BU=1"}},
  };
  for (const Case& c : cases) {
    // A new runtime and store for each case, so writes and transaction counts start from zero.
    engine::Runtime rt;
    auto owned = std::make_unique<RecordingStore>();
    // Taken before the move below: the runtime then owns the store, but the object stays at the
    // same address, so the reference holds as long as rt keeps it.
    RecordingStore& store = *owned;
    rt.SetStore(std::move(owned));
    c.save();
    EXPECT_EQ(store.writes, c.writes) << c.what;
    EXPECT_EQ(store.transactions, 1) << c.what << ": a save point lands whole or not at all";
  }
}

TEST(SavePointsTest, ChestTimeReadsBackAsTheSameTicks) {
  engine::Runtime rt;
  // This is 2^64 - 1, about twice what a signed 64-bit number can hold, so a signed conversion on
  // the way to the text or back would show.
  const uint64_t ticks = 18'446'744'073'709'551'615ull;  // the largest the clock value can be
  game::savePoints::ChestOpened(0, ticks);
  std::string stored = rt.store().GetString(game::keys::kLastChestOpen, game::keys::kLastChestOpenAbsent);
  EXPECT_EQ(std::stoull(stored), ticks);
}

}  // namespace
