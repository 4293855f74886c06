#include "engine/store/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/platform/log.h"
#include "engine/store/damaged_store_file.h"

namespace engine {
namespace {

// How long SQLite waits for another program's lock. Opening happens at launch, where a second is no trouble;
// a write happens inside a frame, so it gives up after a few milliseconds and the write is kept for later;
// quitting may wait a little to get kept writes in.
constexpr int kOpenBusyTimeoutMs = 1000;
constexpr int kWriteBusyTimeoutMs = 3;
constexpr int kCloseBusyTimeoutMs = 1000;
// Writes that could not land before the game quit wait here for the next launch.
constexpr const char* kPendingSuffix = ".pending";

// `value` has no declared type on purpose: with no affinity SQLite keeps each value exactly as bound, so a
// string "42" stays a string and an integer stays an integer. SQLite keeps this text in the file's schema,
// which is how a file is recognised as a store.
constexpr const char* kCreateTable = "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectSchema = "SELECT name, sql FROM sqlite_schema";
constexpr const char* kSelectValue = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)";
constexpr const char* kDeleteAll = "DELETE FROM entries";
constexpr const char* kSelectAll = "SELECT key, value FROM entries ORDER BY key";
constexpr const char* kKeptInMemory = "; progress is kept in memory for this run only";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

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

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_STATIC: the string outlives the step, and the binding is cleared right after.
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// How a file is opened: normally, or only to read from it when it may not be changed.
enum class Access {
  kReadWrite,
  kReadOnly,
  kImmutable,  // read-only without the WAL machinery, for a folder where not even that can be written
};

// Why opening failed decides what is done about it.
enum class OpenProblem {
  kNone,
  kDamaged,      // SQLite says not a database or corrupt, it fails its check, or it is not a store: move it aside
  kReadOnly,     // sound but not writable: read it, change nothing
  kUnavailable,  // anything else (unreadable, disk full, I/O error, locked, out of memory): leave it alone
};

OpenProblem ProblemOf(int resultCode) {
  switch (resultCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return OpenProblem::kDamaged;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return OpenProblem::kReadOnly;
    default:
      // An I/O error or a full disk says nothing about the file: a file moved aside for it would be progress lost.
      return OpenProblem::kUnavailable;
  }
}

bool IsBusy(int resultCode) { return (resultCode & 0xff) == SQLITE_BUSY || (resultCode & 0xff) == SQLITE_LOCKED; }

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

std::string KeysOf(const std::vector<StoreWrite>& writes) {
  std::string keys;
  for (const StoreWrite& w : writes) keys += (keys.empty() ? "" : ", ") + w.key;
  return keys;
}

std::string ValueText(const StoreWrite& w) {
  if (const int* n = std::get_if<int>(&w.value)) return std::to_string(*n);
  return std::get<std::string>(w.value);
}

// An SQLite URI for a file opened read-only; '%', '?' and '#' would otherwise be read as URI syntax.
std::string ReadOnlyUri(const std::string& path, Access access) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + (access == Access::kImmutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

}  // namespace

struct SqliteStore::Impl {
  DbHandle db;  // declared first so the statements below are finalized before it closes
  Statement selectValue;
  Statement upsert;
  Statement deleteAll;
  Statement selectAll;
  std::filesystem::path path;  // empty in memory
  std::vector<StoreWrite> pending;  // written by the game, not yet in the file, oldest first

  // Runs a statement that returns text rows; `rows` gets them. Returns the final result code.
  int RunQuery(const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) rows.push_back(ColumnText(statement.get(), 0));
    return rc;
  }

  int Prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return rc;
  }

  std::string LastError() const { return db ? sqlite3_errmsg(db.get()) : "out of memory"; }

  void LogFailure(const std::string& what) const { Log("store: could not " + what + ": " + LastError()); }

  int Upsert(const StoreWrite& w) {
    StatementUse use(upsert.get());
    BindText(upsert.get(), 1, w.key);
    if (const int* n = std::get_if<int>(&w.value)) sqlite3_bind_int(upsert.get(), 2, *n);
    else BindText(upsert.get(), 2, std::get<std::string>(w.value));
    return sqlite3_step(upsert.get());
  }

  // The kept writes, then `writes`, in one transaction. Returns the result code: SQLITE_OK when all landed.
  int Commit(const std::vector<StoreWrite>& writes) {
    if (!upsert) return SQLITE_CANTOPEN;
    int rc = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (const std::vector<StoreWrite>* list : {static_cast<const std::vector<StoreWrite>*>(&pending), &writes})
      for (const StoreWrite& w : *list)
        if ((rc = Upsert(w)) != SQLITE_DONE) {
          sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
          return rc;
        }
    rc = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
  }

  // Writes `writes` after any kept ones; what cannot land now is kept (a newer value replacing an older one).
  bool WriteAll(const std::vector<StoreWrite>& writes) {
    if (Commit(writes) == SQLITE_OK) {
      pending.clear();
      return true;
    }
    Log("store: could not write " + KeysOf(writes) + " (" + LastError() + "); kept to write again");
    for (const StoreWrite& w : writes) {
      std::erase_if(pending, [&](const StoreWrite& old) { return old.key == w.key; });
      pending.push_back(w);
    }
    return false;
  }

  const StoreWrite* FindPending(const std::string& key) const {
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
      if (it->key == key) return &*it;
    return nullptr;
  }
};

namespace {

struct OpenAttempt {
  std::unique_ptr<SqliteStore::Impl> impl = std::make_unique<SqliteStore::Impl>();
  OpenProblem problem = OpenProblem::kNone;
  std::string reason;
  bool checked = false;  // the file passed its checks, so its entries can be read
};

OpenAttempt Failed(OpenAttempt attempt, int resultCode) {
  attempt.problem = ProblemOf(resultCode);
  attempt.reason = attempt.impl->LastError();
  return attempt;
}

OpenAttempt Failed(OpenAttempt attempt, OpenProblem problem, std::string reason) {
  attempt.problem = problem;
  attempt.reason = std::move(reason);
  return attempt;
}

// A file is a store when its schema is empty (new) or exactly the entries table. Sets `fresh` for the
// former and `mismatch` to a reason for anything else; returns the result code of reading the schema.
int CheckSchema(SqliteStore::Impl& impl, bool& fresh, std::string& mismatch) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(impl.db.get(), kSelectSchema, -1, &raw, nullptr);
  Statement schema(raw);
  if (rc != SQLITE_OK) return rc;
  int objects = 0;
  bool ours = false;
  while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
    ++objects;
    ours = ColumnText(schema.get(), 0) == "entries" && ColumnText(schema.get(), 1) == kCreateTable;
  }
  if (rc != SQLITE_DONE) return rc;
  fresh = objects == 0;
  if (!fresh && !(objects == 1 && ours)) mismatch = "a database, but not a store";
  return SQLITE_OK;
}

// Opens the store file `path` (empty: a store in memory), checks it before changing anything, and readies
// the table and the kept statements. A read-only open stops after the checks with kReadOnly.
OpenAttempt TryOpen(const std::filesystem::path& path, Access access) {
  OpenAttempt attempt;
  SqliteStore::Impl& impl = *attempt.impl;
  impl.path = path;

  const bool inMemory = path.empty();
  const std::string name = inMemory ? ":memory:" : access == Access::kReadWrite ? path.string()
                                                                                : ReadOnlyUri(path.string(), access);
  const int flags = access == Access::kReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                 : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  impl.db.reset(raw);
  if (rc != SQLITE_OK) return Failed(std::move(attempt), rc);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
  // Until the file has passed its checks, closing must not fold a WAL into it: a damaged file is kept as found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::vector<std::string> rows;
  rc = impl.RunQuery("PRAGMA quick_check", rows);
  if (rc != SQLITE_DONE) return Failed(std::move(attempt), rc);
  if (rows.size() != 1 || rows[0] != "ok")
    return Failed(std::move(attempt), OpenProblem::kDamaged,
                  "quick_check: " + (rows.empty() ? std::string("no answer") : rows[0]));
  bool fresh = false;
  std::string mismatch;
  rc = CheckSchema(impl, fresh, mismatch);
  if (rc != SQLITE_OK) return Failed(std::move(attempt), rc);
  if (!mismatch.empty()) return Failed(std::move(attempt), OpenProblem::kDamaged, mismatch);
  attempt.checked = true;
  if (access != Access::kReadWrite || sqlite3_db_readonly(raw, "main") == 1)
    return Failed(std::move(attempt), OpenProblem::kReadOnly, "the file is read-only");

  rows.clear();
  rc = impl.RunQuery("PRAGMA journal_mode=WAL", rows);
  if (rc != SQLITE_DONE) return Failed(std::move(attempt), rc);
  if (!inMemory && (rows.empty() || rows[0] != "wal"))
    Log("store: no write-ahead log for " + path.string() + ", journal mode " + (rows.empty() ? "?" : rows[0]));
  // NORMAL in WAL mode: a commit survives the process being killed; only a power cut can lose the last few.
  rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Failed(std::move(attempt), rc);
  if (fresh) {
    rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failed(std::move(attempt), rc);
  }
  // Taking the write lock once proves writes can land (a read-only index file next to it, say), changing nothing.
  // Another program holding it right now is no reason to give up the file: writes are kept until it lets go.
  rc = sqlite3_exec(raw, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && !IsBusy(rc)) return Failed(std::move(attempt), rc);
  for (auto [sql, statement] : {std::pair{kSelectValue, &impl.selectValue}, std::pair{kUpsert, &impl.upsert},
                                std::pair{kDeleteAll, &impl.deleteAll}, std::pair{kSelectAll, &impl.selectAll}}) {
    rc = impl.Prepare(sql, *statement);
    if (rc != SQLITE_OK) return Failed(std::move(attempt), rc);
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(raw, kWriteBusyTimeoutMs);
  return attempt;
}

// Opens `path` only to read it, touching nothing: without a log file beside it (or with an empty one, as a
// failed open leaves) the file holds everything and is read as it lies; with one, SQLite's read-only mode reads
// the log too.
OpenAttempt OpenToRead(const std::filesystem::path& path) {
  std::error_code noLog;
  const bool hasLog = std::filesystem::file_size(WithSuffix(path, "-wal"), noLog) > 0 && !noLog;
  return TryOpen(path, hasLog ? Access::kReadOnly : Access::kImmutable);
}

bool ReadAll(sqlite3* db, std::vector<StoreEntry>& entries) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, kSelectAll, -1, &raw, nullptr) != SQLITE_OK) return false;
  Statement all(raw);
  int rc;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) entries.push_back({ColumnText(all.get(), 0), ColumnText(all.get(), 1)});
  return rc == SQLITE_DONE;
}

// A store in memory, holding a copy of the entries of `source` (a sound file we may not change), if any.
std::unique_ptr<SqliteStore::Impl> OpenInMemory(const SqliteStore::Impl* source) {
  OpenAttempt attempt = TryOpen({}, Access::kReadWrite);
  if (attempt.problem != OpenProblem::kNone) {
    // Only an exhausted heap gets here; the store still answers, with defaults.
    Log("store: could not even open a store in memory: " + attempt.reason);
    return std::move(attempt.impl);
  }
  sqlite3_stmt* raw = nullptr;
  if (!source || sqlite3_prepare_v2(source->db.get(), kSelectAll, -1, &raw, nullptr) != SQLITE_OK)
    return std::move(attempt.impl);
  Statement all(raw);
  sqlite3_stmt* upsert = attempt.impl->upsert.get();
  while (sqlite3_step(all.get()) == SQLITE_ROW) {
    StatementUse use(upsert);
    // Bound as SQLite values, so each entry keeps its type.
    sqlite3_bind_value(upsert, 1, sqlite3_column_value(all.get(), 0));
    sqlite3_bind_value(upsert, 2, sqlite3_column_value(all.get(), 1));
    sqlite3_step(upsert);
  }
  return std::move(attempt.impl);
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// A folder where not even SQLite's companion files can be made: read what is there, write nothing.
std::unique_ptr<SqliteStore::Impl> OpenInReadOnlyFolder(const std::filesystem::path& path) {
  const std::string name = path.string();
  if (!Exists(path)) {
    Log("store: cannot create " + name + " (the folder is read-only)" + kKeptInMemory);
    return OpenInMemory(nullptr);
  }
  OpenAttempt attempt = TryOpen(path, Access::kReadOnly);
  // With no log file beside it the file holds everything, and can be read without the WAL index.
  if (!attempt.checked) attempt = OpenToRead(path);
  if (!attempt.checked) {
    Log("store: cannot read " + name + " in a read-only folder (" + attempt.reason + ")" + kKeptInMemory);
    return OpenInMemory(nullptr);
  }
  Log("store: the folder of " + name + " is read-only; its entries are read, but changes are kept in memory for "
      "this run only");
  return OpenInMemory(attempt.impl.get());
}

// Writes left in the pending file by the last run go in first, in one transaction; the file goes once they are in.
void TakeKeptWrites(SqliteStore::Impl& store) {
  const std::filesystem::path kept = WithSuffix(store.path, kPendingSuffix);
  if (!Exists(kept)) return;
  OpenAttempt attempt = TryOpen(kept, Access::kReadOnly);
  if (!attempt.checked) {
    Log("store: cannot read the writes kept in " + kept.string() + " (" + attempt.reason + "); left as it is");
    return;
  }
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(attempt.impl->db.get(), "SELECT key, value FROM entries", -1, &raw, nullptr) != SQLITE_OK)
    return;
  Statement all(raw);
  std::vector<StoreWrite> writes;
  while (sqlite3_step(all.get()) == SQLITE_ROW) {
    if (sqlite3_column_type(all.get(), 1) == SQLITE_INTEGER)
      writes.push_back({ColumnText(all.get(), 0), static_cast<int>(sqlite3_column_int64(all.get(), 1))});
    else
      writes.push_back({ColumnText(all.get(), 0), ColumnText(all.get(), 1)});
  }
  all.reset();
  attempt.impl.reset();
  if (store.Commit(writes) != SQLITE_OK) {
    Log("store: could not write the " + std::to_string(writes.size()) + " entries kept in " + kept.string() + " (" +
        store.LastError() + "); they wait for the next launch");
    return;
  }
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(WithSuffix(kept, suffix), ignored);
  Log("store: wrote " + KeysOf(writes) + ", kept from the last run");
}

// At quit: one more, longer try for kept writes; what still cannot land goes to the pending file.
void KeepForNextLaunch(SqliteStore::Impl& store) {
  if (store.pending.empty() || store.path.empty() || !store.db) return;
  sqlite3_busy_timeout(store.db.get(), kCloseBusyTimeoutMs);
  if (store.Commit({}) == SQLITE_OK) {
    store.pending.clear();
    return;
  }
  const std::filesystem::path kept = WithSuffix(store.path, kPendingSuffix);
  OpenAttempt side = TryOpen(kept, Access::kReadWrite);
  if (side.problem == OpenProblem::kNone) {
    // Writes already kept there by an earlier run are older: these replace them.
    side.impl->pending = std::move(store.pending);
    if (side.impl->Commit({}) == SQLITE_OK) {
      Log("store: could not write " + KeysOf(side.impl->pending) + " to " + store.path.string() + "; kept in " +
          kept.string() + " for the next launch");
      return;
    }
    store.pending = std::move(side.impl->pending);
  }
  Log("store: could not write " + KeysOf(store.pending) + " to " + store.path.string() + " (" + store.LastError() +
      "); they are lost");
}

}  // namespace

bool SqliteStore::ReadEntries(const std::filesystem::path& path, std::vector<StoreEntry>& entries, std::string& error) {
  entries.clear();
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(path, ec);
  if (!std::filesystem::exists(status)) return true;
  if (std::filesystem::is_directory(status)) {
    error = path.string() + " is a folder, not a store";
    return false;
  }
  OpenAttempt attempt = OpenToRead(path);
  if (!attempt.checked) {
    error = "cannot read " + path.string() + " (" + attempt.reason + ")";
    return false;
  }
  if (!ReadAll(attempt.impl->db.get(), entries)) {
    error = "cannot read " + path.string() + " (" + attempt.impl->LastError() + ")";
    return false;
  }
  return true;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& path) {
  auto make = [](std::unique_ptr<Impl> impl) { return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl))); };
  const std::string name = path.string();
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");

  std::error_code folderError;
  std::filesystem::create_directories(folder, folderError);
  if (folderError) {
    Log("store: cannot create the folder " + folder.string() + " (" + folderError.message() + ")" + kKeptInMemory);
    return make(OpenInMemory(nullptr));
  }
  if (access(folder.c_str(), W_OK | X_OK) != 0) return make(OpenInReadOnlyFolder(path));

  const bool existed = Exists(path);
  std::error_code ignored;
  // A folder where the file belongs can never become a store, and moving it aside loses nothing in it.
  const bool isFolder = std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored));
  OpenAttempt attempt = isFolder ? Failed(OpenAttempt{}, OpenProblem::kDamaged, "a folder, not a file")
                                 : TryOpen(path, Access::kReadWrite);
  switch (attempt.problem) {
    case OpenProblem::kNone:
      TakeKeptWrites(*attempt.impl);
      return make(std::move(attempt.impl));
    case OpenProblem::kReadOnly:
      if (!attempt.checked) {
        Log("store: " + name + " can be neither read nor written (" + attempt.reason + ")" + kKeptInMemory);
        return make(OpenInMemory(nullptr));
      }
      Log("store: " + name + " cannot be written (" + attempt.reason +
          "); its entries are read, but changes are kept in memory for this run only");
      return make(OpenInMemory(attempt.impl.get()));
    case OpenProblem::kUnavailable: {
      if (!existed) {
        Log("store: cannot create " + name + " (" + attempt.reason + ")" + kKeptInMemory);
        return make(OpenInMemory(nullptr));
      }
      // Kept where it is, to be tried again at the next launch; what can be read is played with meanwhile.
      attempt.impl.reset();
      OpenAttempt view = OpenToRead(path);
      Log("store: " + name + " cannot be used now (" + attempt.reason + "); it is left as it is and tried again " +
          "at the next launch" +
          (view.checked ? std::string("; its entries are read, and") + (kKeptInMemory + 1) : kKeptInMemory));
      return make(OpenInMemory(view.checked ? view.impl.get() : nullptr));
    }
    case OpenProblem::kDamaged:
      break;
  }
  if (!existed) {
    Log("store: cannot create " + name + " (" + attempt.reason + ")" + kKeptInMemory);
    return make(OpenInMemory(nullptr));
  }

  attempt.impl.reset();  // closed before it is moved, without touching it
  std::error_code moveError;
  const std::optional<std::filesystem::path> movedTo = MoveDamagedFileAside(path, std::time(nullptr), moveError);
  if (!movedTo) {
    Log("store: " + name + " is damaged (" + attempt.reason + ") and could not be moved aside (" +
        moveError.message() + ")" + kKeptInMemory);
    return make(OpenInMemory(nullptr));
  }
  Log("store: " + name + " is damaged (" + attempt.reason + "); moved it to " + movedTo->string() +
      " and started a fresh store");
  OpenAttempt fresh = TryOpen(path, Access::kReadWrite);
  if (fresh.problem == OpenProblem::kNone) return make(std::move(fresh.impl));
  Log("store: cannot create a fresh " + name + " (" + fresh.reason + ")" + kKeptInMemory);
  return make(OpenInMemory(nullptr));
}

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SqliteStore::~SqliteStore() { KeepForNextLaunch(*impl_); }

std::size_t SqliteStore::PendingWrites() const { return impl_->pending.size(); }

int SqliteStore::GetInt(const std::string& key) {
  if (const StoreWrite* kept = impl_->FindPending(key)) {
    const int* n = std::get_if<int>(&kept->value);
    return n ? *n : 0;
  }
  sqlite3_stmt* statement = impl_->selectValue.get();
  if (!statement) return 0;
  StatementUse use(statement);
  BindText(statement, 1, key);
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) impl_->LogFailure("read \"" + key + "\"");
    return 0;
  }
  // Anything but an integer that fits 32 bits is damage, read as absent.
  if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) return 0;
  const std::int64_t value = sqlite3_column_int64(statement, 0);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(value);
}

bool SqliteStore::Write(const std::vector<StoreWrite>& writes) { return impl_->WriteAll(writes); }

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) {
  if (const StoreWrite* kept = impl_->FindPending(key)) {
    const std::string* text = std::get_if<std::string>(&kept->value);
    return text ? *text : defaultValue;
  }
  sqlite3_stmt* statement = impl_->selectValue.get();
  if (!statement) return defaultValue;
  StatementUse use(statement);
  BindText(statement, 1, key);
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) impl_->LogFailure("read \"" + key + "\"");
    return defaultValue;
  }
  if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) return defaultValue;
  return ColumnText(statement, 0);
}


void SqliteStore::DeleteAll() {
  impl_->pending.clear();
  sqlite3_stmt* statement = impl_->deleteAll.get();
  if (!statement) return;
  StatementUse use(statement);
  if (sqlite3_step(statement) != SQLITE_DONE) impl_->LogFailure("delete every entry");
}

std::vector<StoreEntry> SqliteStore::Entries() {
  std::vector<StoreEntry> entries;
  sqlite3_stmt* statement = impl_->selectAll.get();
  if (!statement) return entries;
  StatementUse use(statement);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
    entries.push_back({ColumnText(statement, 0), ColumnText(statement, 1)});
  if (rc != SQLITE_DONE) impl_->LogFailure("list the entries");
  for (const StoreWrite& kept : impl_->pending) {
    auto at = std::lower_bound(entries.begin(), entries.end(), kept.key,
                               [](const StoreEntry& e, const std::string& key) { return e.key < key; });
    if (at != entries.end() && at->key == kept.key) at->value = ValueText(kept);
    else entries.insert(at, {kept.key, ValueText(kept)});
  }
  return entries;
}

bool SqliteStore::IsPersistent() const { return !impl_->path.empty() && impl_->upsert; }

const std::filesystem::path& SqliteStore::FilePath() const { return impl_->path; }

bool SqliteStore::CheckIntegrity() {
  if (!impl_->db) return false;
  std::vector<std::string> rows;
  const int rc = impl_->RunQuery("PRAGMA integrity_check", rows);
  return rc == SQLITE_DONE && rows.size() == 1 && rows[0] == "ok";
}

}  // namespace engine
