#pragma once
// What the store's files share on SQLite: handles that close themselves, reading text columns, and the one table
// that makes a database file a store. Only the store's own .cpp files include this.
#include <sqlite3.h>

#include <memory>
#include <string>

namespace engine::sqlite {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// `value` has no declared type on purpose: with no affinity SQLite keeps each value exactly as bound, so a string
// "42" stays a string and an integer stays an integer. SQLite keeps this text in the file's schema, which is how a
// file is recognised as a store.
inline constexpr const char* kCreateTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

inline std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

inline void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_STATIC: the string outlives the step, and the binding is cleared right after.
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

inline Statement Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  return Statement(raw);
}

// A file is a store when its schema is empty (new) or exactly the entries table. Sets `fresh` for the former and
// `mismatch` to a reason for anything else; returns the result code of reading the schema.
inline int CheckSchema(sqlite3* db, bool& fresh, std::string& mismatch) {
  int rc = SQLITE_OK;
  Statement schema = Prepare(db, "SELECT name, sql FROM sqlite_schema", rc);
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

// SQLite's quick check of the open file: empty when sound, else what it found. `rc` gets the result code.
inline std::string QuickCheck(sqlite3* db, int& rc) {
  Statement check = Prepare(db, "PRAGMA quick_check", rc);
  if (rc != SQLITE_OK) return "";
  std::string first;
  int rows = 0;
  while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
    if (rows++ == 0) first = ColumnText(check.get(), 0);
  if (rc != SQLITE_DONE) return "";
  rc = SQLITE_OK;
  if (rows == 1 && first == "ok") return "";
  return "quick_check: " + (rows == 0 ? std::string("no answer") : first);
}

}  // namespace engine::sqlite
