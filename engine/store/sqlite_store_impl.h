#pragma once
// The open store's connection, its kept statements and its writes that have not landed yet; shared by the store's
// own .cpp files only.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/sqlite_helpers.h"
#include "engine/store/sqlite_store.h"

namespace engine {

// Leaves a kept statement ready for its next use, however the use ended.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

struct SqliteStore::Impl {
  sqlite::DbHandle db;  // declared first so the statements below are finalized before it closes
  sqlite::Statement selectValue;
  sqlite::Statement upsert;
  sqlite::Statement deleteAll;
  sqlite::Statement selectAll;
  std::filesystem::path path;       // as the game named it; empty in memory
  std::vector<StoreWrite> pending;  // written by the game, not yet in the file, oldest first
  std::string lastFailure;          // why the last commit failed, as SQLite said at the step that failed
  bool keptFileOwed = false;        // `pending` holds the writes of the pending file, which goes once they land

  // Runs a statement that returns text rows; `rows` gets them. Returns the final result code.
  int RunQuery(const char* sql, std::vector<std::string>& rows);
  int Prepare(const char* sql, sqlite::Statement& statement);
  std::string LastError() const { return db ? sqlite3_errmsg(db.get()) : "out of memory"; }
  void LogFailure(const std::string& what) const;

  // The kept writes, then `writes`, in one transaction. Returns the result code: SQLITE_OK when all landed; else
  // `lastFailure` says why.
  int Commit(const std::vector<StoreWrite>& writes);
  // Writes `writes` after any kept ones; what cannot land now is kept (a newer value replacing an older one).
  bool WriteAll(const std::vector<StoreWrite>& writes);
  // One more try for the kept writes alone; true when none is left.
  bool LandKept();
  const StoreWrite* FindPending(const std::string& key) const;

 private:
  int Upsert(const StoreWrite& w);
  void AllLanded();
};

// "<store>.pending", where writes wait for the next launch.
std::filesystem::path KeptWritesFile(const std::filesystem::path& store);
// The keys of `writes` for a log line, the first few and how many more.
std::string KeysOf(const std::vector<StoreWrite>& writes);

// At launch, on a store that opened: the writes the last run kept go in first, in one transaction.
void TakeKeptWrites(SqliteStore::Impl& store);
// At quit: one more, longer try for the writes still kept; what cannot land waits in the pending file.
void KeepForNextLaunch(SqliteStore::Impl& store);
// Keeps back room on the disk beside the store, so that writes can still be kept at a quit that finds it full.
void ReserveRoomForKeptWrites(const SqliteStore::Impl& store);

}  // namespace engine
