#include "engine/store/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/platform/log.h"
#include "engine/store/damaged_store_file.h"

namespace engine {
namespace {

// Long enough to ride out another process's checkpoint, short enough not to freeze the game for long.
constexpr int kBusyTimeoutMs = 1000;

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
  kDamaged,      // not a database, unreadable, fails its check or not a store: move it aside
  kReadOnly,     // sound but not writable: read it, change nothing
  kUnavailable,  // locked by another process, disk full, out of memory: leave it alone
};

OpenProblem ProblemOf(int resultCode) {
  switch (resultCode & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return OpenProblem::kReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
      return OpenProblem::kUnavailable;
    default:
      return OpenProblem::kDamaged;
  }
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

  // One INSERT OR REPLACE; outside an explicit transaction it commits on its own.
  template <typename BindValue>
  void Write(const std::string& key, BindValue bindValue) {
    if (!upsert) return;
    StatementUse use(upsert.get());
    BindText(upsert.get(), 1, key);
    bindValue(upsert.get());
    if (sqlite3_step(upsert.get()) != SQLITE_DONE) LogFailure("write \"" + key + "\"");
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
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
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
  rc = sqlite3_exec(raw, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Failed(std::move(attempt), rc);
  for (auto [sql, statement] : {std::pair{kSelectValue, &impl.selectValue}, std::pair{kUpsert, &impl.upsert},
                                std::pair{kDeleteAll, &impl.deleteAll}, std::pair{kSelectAll, &impl.selectAll}}) {
    rc = impl.Prepare(sql, *statement);
    if (rc != SQLITE_OK) return Failed(std::move(attempt), rc);
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return attempt;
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
  if (!attempt.checked && !Exists(name + "-wal")) attempt = TryOpen(path, Access::kImmutable);
  if (!attempt.checked) {
    Log("store: cannot read " + name + " in a read-only folder (" + attempt.reason + ")" + kKeptInMemory);
    return OpenInMemory(nullptr);
  }
  Log("store: the folder of " + name + " is read-only; its entries are read, but changes are kept in memory for "
      "this run only");
  return OpenInMemory(attempt.impl.get());
}

}  // namespace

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
  OpenAttempt attempt = TryOpen(path, Access::kReadWrite);
  switch (attempt.problem) {
    case OpenProblem::kNone:
      return make(std::move(attempt.impl));
    case OpenProblem::kReadOnly:
      if (!attempt.checked) {
        Log("store: " + name + " can be neither read nor written (" + attempt.reason + ")" + kKeptInMemory);
        return make(OpenInMemory(nullptr));
      }
      Log("store: " + name + " cannot be written (" + attempt.reason +
          "); its entries are read, but changes are kept in memory for this run only");
      return make(OpenInMemory(attempt.impl.get()));
    case OpenProblem::kUnavailable:
      Log("store: " + name + " is unavailable (" + attempt.reason + ")" + kKeptInMemory);
      return make(OpenInMemory(nullptr));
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

SqliteStore::~SqliteStore() = default;

int SqliteStore::GetInt(const std::string& key) {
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

void SqliteStore::SetInt(const std::string& key, int value) {
  impl_->Write(key, [value](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 2, value); });
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) {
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

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  impl_->Write(key, [&value](sqlite3_stmt* statement) { BindText(statement, 2, value); });
}

void SqliteStore::DeleteAll() {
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
