#pragma once
// One connection to the server's database, SQLite or PostgreSQL, seen through the same few
// calls: transactions and prepared statements named by `Statement`. Every value reaches the
// database as a bound parameter, never inside the SQL text. A connection is used by one
// thread at a time (the pool in Storage hands them out).

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "Statements.h"

namespace tornel_server {

using Value = std::variant<std::int64_t, std::string>;

// One result row; every cell as text (integers in decimal), as both databases give them.
struct Row {
  std::vector<std::string> cells;
  const std::string& Text(std::size_t i) const { return cells.at(i); }
  std::int64_t Int(std::size_t i) const { return std::stoll(cells.at(i)); }
};

// A failed database call; the request that made it is answered with a 500.
struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whether a commit on PostgreSQL waits until its write is on disk. A lost score comes back
// with the player's next upload, which carries the lifetime total, so scores do not wait:
// an abrupt stop of the database server may then lose the last fraction of a second of them,
// never the database's consistency. (SQLite's synchronous = NORMAL treats both alike: only
// a power cut may lose the last commits.)
enum class Flush { Wait, Later };

class Connection {
 public:
  virtual ~Connection() = default;
  // A transaction takes the write lock at once (SQLite) so that a read-then-write cannot be
  // overtaken. Reads need none: each is one statement, which sees one snapshot.
  virtual void Begin(Flush flush) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual std::vector<Row> Run(Statement statement, const std::vector<Value>& params) = 0;
  // Runs the numbered migrations that are not yet applied, each in its own transaction,
  // with other server processes held off meanwhile.
  virtual void Migrate() = 0;
};

// The rows of `statement`, or the first row's first cell as a number (0 when none).
inline std::int64_t RunScalar(Connection& c, Statement statement, const std::vector<Value>& params) {
  const std::vector<Row> rows = c.Run(statement, params);
  return rows.empty() || rows[0].cells.empty() || rows[0].cells[0].empty() ? 0 : rows[0].Int(0);
}

// Opens the SQLite file at `path` (created when missing) in WAL mode.
std::unique_ptr<Connection> OpenSqlite(const std::string& path);
// Connects with a libpq connection string ("host=... dbname=...").
std::unique_ptr<Connection> OpenPostgres(const std::string& conninfo);

// Ends a transaction that was not committed, so an exception never leaves one open.
class Transaction {
 public:
  Transaction(Connection& c, Flush flush) : c_(c) { c_.Begin(flush); }
  ~Transaction() {
    if (!done_) try { c_.Rollback(); } catch (const DatabaseError&) {}
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit() { c_.Commit(); done_ = true; }
  void Rollback() { c_.Rollback(); done_ = true; }

 private:
  Connection& c_;
  bool done_ = false;
};

}  // namespace tornel_server
