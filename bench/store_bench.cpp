// The cost of one store write and one store read on a real file, as the game makes them at save points, and of a
// save point while another program holds the file (it must give up within a few milliseconds, not stall a frame).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/sqlite_store.h"

namespace {

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pokko-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  std::filesystem::path StorePath() const { return path_ / "store.db"; }

 private:
  std::filesystem::path path_;
};

// A store holding about what a player's full progress holds: 3 worlds of 14 stage entries and the rest.
void FillLikeAPlayer(engine::Store& store) {
  for (int world = 2; world <= 4; ++world)
    for (int stage = 1; stage <= 14; ++stage) store.SetInt("s" + std::to_string(world) + "-" + std::to_string(stage), 3);
  for (const char* key : {"SoundOn", "MusicOn", "totCo", "totAm", "mH", "mA", "cH", "lplyd", "revc", "BU"})
    store.SetInt(key, 5);
  store.SetString("LCO", "638712345678901234");
}

void BM_StoreSetInt(benchmark::State& state) {
  BenchFolder folder;
  auto store = engine::SqliteStore::Open(folder.StorePath());
  FillLikeAPlayer(*store);
  int value = 0;
  for (auto _ : state) store->SetInt("totCo", ++value);
  if (store->GetInt("totCo") != value) state.SkipWithError("the write did not land");
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreGetInt(benchmark::State& state) {
  BenchFolder folder;
  auto store = engine::SqliteStore::Open(folder.StorePath());
  FillLikeAPlayer(*store);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("s3-7"));
}
BENCHMARK(BM_StoreGetInt);

// The stage clear's save point (entry, coins, stones) in one transaction.
void BM_StoreSavePoint(benchmark::State& state) {
  BenchFolder folder;
  auto store = engine::SqliteStore::Open(folder.StorePath());
  FillLikeAPlayer(*store);
  int value = 0;
  for (auto _ : state) store->Write({{"s2-1", 3}, {"totCo", ++value}, {"totAm", 9}});
}
BENCHMARK(BM_StoreSavePoint);

void BM_StoreSavePointWhileAnotherProgramHoldsTheFile(benchmark::State& state) {
  BenchFolder folder;
  auto store = engine::SqliteStore::Open(folder.StorePath());
  FillLikeAPlayer(*store);
  sqlite3* other = nullptr;
  sqlite3_open(folder.StorePath().c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  int value = 0;
  for (auto _ : state)
    if (store->Write({{"s2-1", 3}, {"totCo", ++value}, {"totAm", 9}})) state.SkipWithError("the lock was not held");
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(BM_StoreSavePointWhileAnotherProgramHoldsTheFile)->Unit(benchmark::kMillisecond);

}  // namespace
