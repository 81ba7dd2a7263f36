// The SQLite side of Connection: one file in WAL mode, every statement prepared once when
// the connection opens.

#include <sqlite3.h>

#include <array>
#include <string>

#include "Database.h"

namespace tornel_server {
namespace {

class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const std::string& path) {
    [[maybe_unused]] static const bool configured = Configure();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
      Fail("cannot open " + path);
    // Writers from other connections (threads or processes) wait rather than fail.
    sqlite3_busy_timeout(db_, 10000);
    // WAL: readers never block the writer. NORMAL loses no committed write on a process
    // crash, only possibly the last ones on a power cut, which a game score survives.
    Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON");
    // 16 MiB of pages (SQLite's default is 2): the top of the ranking, where the pages are
    // read, and the counts stay in memory instead of being read from the file again.
    Exec("PRAGMA cache_size = -16384");
  }
  ~SqliteConnection() override {
    for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
  }

  void Begin(Flush) override { Exec("BEGIN IMMEDIATE"); }
  void Commit() override { Exec("COMMIT"); }
  void Rollback() override { Exec("ROLLBACK"); }

  std::vector<Row> Run(Statement statement, const std::vector<Value>& params) override {
    sqlite3_stmt* s = Prepared(statement);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    for (std::size_t i = 0; i < params.size(); ++i) {
      const int index = static_cast<int>(i) + 1;
      const int rc = std::holds_alternative<std::int64_t>(params[i])
                         ? sqlite3_bind_int64(s, index, std::get<std::int64_t>(params[i]))
                         : sqlite3_bind_text(s, index, std::get<std::string>(params[i]).data(),
                                             static_cast<int>(std::get<std::string>(params[i]).size()),
                                             SQLITE_TRANSIENT);
      if (rc != SQLITE_OK) Fail("bind");
    }
    std::vector<Row> rows;
    for (;;) {
      const int rc = sqlite3_step(s);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        sqlite3_reset(s);
        Fail("step");
      }
      Row row;
      const int n = sqlite3_column_count(s);
      for (int c = 0; c < n; ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
        row.cells.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, c)))
                                    : std::string());
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(s);
    return rows;
  }

  void Migrate() override {
    // BEGIN IMMEDIATE holds off another process starting on the same file.
    Exec("BEGIN IMMEDIATE");
    try {
      Exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)");
      for (const Migration& m : Migrations(Dialect::Sqlite)) {
        if (Applied(m.version)) continue;
        Exec(std::string(m.sql));
        Exec("INSERT INTO schema_migrations (version, applied_at) VALUES (" + std::to_string(m.version) +
             ", datetime('now'))");
      }
      Exec("COMMIT");
    } catch (const DatabaseError&) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

 private:
  // Before SQLite's first use in the process: without the memory statistics, which nothing
  // reads, an allocation takes no lock shared by every connection. The request threads
  // otherwise queue there on every statement.
  static bool Configure() {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return sqlite3_initialize() == SQLITE_OK;
  }

  bool Applied(int version) {
    bool found = false;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM schema_migrations WHERE version = ?", -1, &s, nullptr) != SQLITE_OK)
      Fail("prepare");
    sqlite3_bind_int(s, 1, version);
    found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    return found;
  }

  // Prepared at first use: the schema must exist first, which Migrate() sees to.
  sqlite3_stmt* Prepared(Statement statement) {
    sqlite3_stmt*& s = statements_[static_cast<std::size_t>(statement)];
    if (!s) {
      const std::string_view sql = Sql(statement, Dialect::Sqlite);
      if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                             nullptr) != SQLITE_OK)
        Fail("prepare " + std::string(sql));
    }
    return s;
  }

  // Fixed texts only: nothing from a request is ever part of one.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error ? error : "unknown";
      sqlite3_free(error);
      throw DatabaseError("SQLite: " + message);
    }
  }

  [[noreturn]] void Fail(const std::string& what) {
    throw DatabaseError("SQLite " + what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
  }

  sqlite3* db_ = nullptr;
  std::array<sqlite3_stmt*, kStatementCount> statements_{};
};

}  // namespace

std::unique_ptr<Connection> OpenSqlite(const std::string& path) { return std::make_unique<SqliteConnection>(path); }

}  // namespace tornel_server
