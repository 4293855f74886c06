// The open store's own work: running its statements, and committing the kept writes and new ones as one transaction.
#include "engine/store/sqlite_store_impl.h"

#include <algorithm>
#include <system_error>
#include <variant>

#include "engine/platform/host.h"
#include "engine/platform/log.h"

namespace engine {

using sqlite::BindText;
using sqlite::ColumnText;
using sqlite::Statement;

// Appends the first column of each row to `rows`. A full run ends in SQLITE_DONE, not SQLITE_OK,
// and rows read before a failure stay in `rows`.
int SqliteStore::Impl::RunQuery(const char* sql, std::vector<std::string>& rows) {
  int rc = SQLITE_OK;
  Statement statement = sqlite::Prepare(db.get(), sql, rc);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) rows.push_back(ColumnText(statement.get(), 0));
  return rc;
}

int SqliteStore::Impl::Prepare(const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  // A failed prepare leaves `raw` null, so `statement` becomes empty, the state Commit tests for
  // in `upsert`.
  statement.reset(raw);
  return rc;
}

void SqliteStore::Impl::LogFailure(const std::string& what) const {
  Log("store: could not " + what + ": " + LastError());
}

int SqliteStore::Impl::Upsert(const StoreWrite& w) {
  StatementUse use(upsert.get());
  BindText(upsert.get(), 1, w.key);
  if (const int* n = std::get_if<int>(&w.value)) sqlite3_bind_int(upsert.get(), 2, *n);
  else BindText(upsert.get(), 2, std::get<std::string>(w.value));
  return sqlite3_step(upsert.get());
}

int SqliteStore::Impl::Commit(const std::vector<StoreWrite>& writes) {
  if (!upsert) {
    lastFailure = "the store is not open";
    return SQLITE_CANTOPEN;
  }
  // The reason is taken where the step failed: a rollback after it would say only that it had nothing to undo.
  auto failed = [this](int rc) {
    lastFailure = LastError();
    // Autocommit is off only inside a transaction. A refused BEGIN opened none, and SQLite may
    // already have rolled back by itself, on a full disk for example, so ROLLBACK runs only when
    // one is still open.
    if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
  };
  // IMMEDIATE takes the write lock here, so a competing writer shows up before any row is touched.
  int rc = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  // Kept writes go first so that the newer value wins: with a=1 kept and a=2 in `writes`, the file
  // ends with a=2.
  for (const std::vector<StoreWrite>* list : {static_cast<const std::vector<StoreWrite>*>(&pending), &writes})
    for (const StoreWrite& w : *list)
      if ((rc = Upsert(w)) != SQLITE_DONE) return failed(rc);
  rc = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  host::DataFolderWritten();  // a page keeps its files only once they are copied to lasting storage
  return SQLITE_OK;
}

// Call only after Commit returned SQLITE_OK, since it forgets the kept writes.
void SqliteStore::Impl::AllLanded() {
  pending.clear();
  if (!keptFileOwed) return;
  keptFileOwed = false;
  std::error_code ignored;
  std::filesystem::remove(KeptWritesFile(path), ignored);
}

bool SqliteStore::Impl::WriteAll(const std::vector<StoreWrite>& writes) {
  if (Commit(writes) == SQLITE_OK) {
    AllLanded();
    return true;
  }
  Log("store: could not write " + KeysOf(writes) + " (" + lastFailure + "); kept to write again");
  // The failed commit left `pending` as it was. A rewritten key moves to the end: a=1, b=2 and a
  // new a=3 become b=2, a=3.
  for (const StoreWrite& w : writes) {
    std::erase_if(pending, [&](const StoreWrite& old) { return old.key == w.key; });
    pending.push_back(w);
  }
  return false;
}

bool SqliteStore::Impl::LandKept() {
  if (Commit({}) != SQLITE_OK) return false;
  AllLanded();
  return true;
}

// The result points into `pending`, so a later write can invalidate it.
const StoreWrite* SqliteStore::Impl::FindPending(const std::string& key) const {
  for (auto it = pending.rbegin(); it != pending.rend(); ++it)
    if (it->key == key) return &*it;
  return nullptr;
}

}  // namespace engine
