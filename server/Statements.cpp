#include "Statements.h"

#include <array>

namespace tornel_server {
namespace {

constexpr std::string_view kPageColumns = "device_key, device_name, username, score, level_no, created_at";

struct Text {
  std::string_view both;      // when the dialects agree
  std::string_view sqlite;    // otherwise
  std::string_view postgres;
};

// Built at first use: the page queries share their column list.
const std::array<std::string, kStatementCount>& Texts(Dialect dialect) {
  static const auto make = [](Dialect d) {
    const std::string columns(kPageColumns);
    const Text texts[kStatementCount] = {
        {"", "SELECT id, username, score FROM players WHERE device_key = ?",
         "SELECT id, username, score FROM players WHERE device_key = ? FOR UPDATE"},
        {"INSERT INTO players (device_key, device_name, username, score, level_no, reached, created_at) "
         "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (device_key) DO NOTHING RETURNING id"},
        {"UPDATE players SET username = ? WHERE id = ?"},
        {"UPDATE players SET score = ?, reached = ?, device_name = ?, level_no = ? WHERE id = ?"},
        {"UPDATE players SET device_name = ?, level_no = ? WHERE id = ?"},
        {"", "UPDATE counters SET value = value + 1 WHERE name = 'reached' RETURNING value",
         "SELECT nextval('reached_order')"},
        {"INSERT INTO score_counts (score, n) VALUES (?, 1) ON CONFLICT (score) DO UPDATE SET n = score_counts.n + 1"},
        {"UPDATE score_counts SET n = n - 1 WHERE score = ?"},
        {},  // TopRows, RowsAtScore, RowsBelowScore: below
        {"SELECT score, n FROM score_counts WHERE n > 0 ORDER BY score DESC LIMIT ?"},
        {},
        {},
        {"SELECT username, score, reached FROM players WHERE device_key = ?"},
        {"SELECT (SELECT COALESCE(SUM(n), 0) FROM score_buckets WHERE bucket > ? / 100)"
         " + (SELECT COALESCE(SUM(n), 0) FROM score_counts WHERE score > ? AND score < (? / 100 + 1) * 100)"},
        {"SELECT COUNT(*) FROM players WHERE score = ? AND reached < ?"},
        {"INSERT INTO feedback (device_key, device_name, feedback, game_name, created_at, record_key) "
         "VALUES (?, ?, ?, ?, ?, NULLIF(?, '')) ON CONFLICT (record_key) DO NOTHING"},
        {"SELECT device_key, device_name, feedback, game_name, created_at FROM feedback ORDER BY id DESC LIMIT ?"},
        {"SELECT 1"},
        {"",
         "WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < ?1) "
         "INSERT INTO players (device_key, device_name, username, score, level_no, reached, created_at) "
         "SELECT 'seed-' || i, 'Not required', 'Seed' || i, (i * 2654435761) % (?2 + 1), 0, i, ?3 FROM seq",
         "INSERT INTO players (device_key, device_name, username, score, level_no, reached, created_at) "
         "SELECT 'seed-' || i, 'Not required', 'Seed' || i, (i * 2654435761) % ($2 + 1), 0, i, $3 "
         "FROM generate_series(1, $1::bigint) AS i"},
        {"", "UPDATE counters SET value = (SELECT COALESCE(MAX(reached), 0) FROM players) WHERE name = 'reached'",
         "SELECT setval('reached_order', (SELECT COALESCE(MAX(reached), 0) + 1 FROM players), false)"},
        {"DELETE FROM score_counts"},
        {"INSERT INTO score_counts (score, n) SELECT score, COUNT(*) FROM players GROUP BY score"},
        {"INSERT INTO score_buckets (bucket, n) VALUES (? / 100, 1) "
         "ON CONFLICT (bucket) DO UPDATE SET n = score_buckets.n + 1"},
        {"UPDATE score_buckets SET n = n - 1 WHERE bucket = ? / 100"},
        {"DELETE FROM score_buckets"},
        {"INSERT INTO score_buckets (bucket, n) SELECT score / 100, SUM(n) FROM score_counts GROUP BY score / 100"},
    };
    std::array<std::string, kStatementCount> out;
    for (int i = 0; i < kStatementCount; ++i) {
      const Text& t = texts[i];
      out[i] = std::string(!t.both.empty() ? t.both : d == Dialect::Sqlite ? t.sqlite : t.postgres);
    }
    // The index on (score DESC, reached) serves each of these in order, without sorting.
    out[static_cast<int>(Statement::TopRows)] =
        "SELECT " + columns + " FROM players ORDER BY score DESC, reached ASC LIMIT ?";
    out[static_cast<int>(Statement::RowsAtScore)] =
        "SELECT " + columns + " FROM players WHERE score = ? ORDER BY reached ASC LIMIT ? OFFSET ?";
    out[static_cast<int>(Statement::RowsBelowScore)] =
        "SELECT " + columns + " FROM players WHERE score < ? ORDER BY score DESC, reached ASC LIMIT ?";
    return out;
  };
  static const std::array<std::string, kStatementCount> sqlite = make(Dialect::Sqlite);
  static const std::array<std::string, kStatementCount> postgres = make(Dialect::Postgres);
  return dialect == Dialect::Sqlite ? sqlite : postgres;
}

// Players are stored by a hash of their device identifier (device_key), never the
// identifier itself. `reached` orders equal scores: who reached the score first is ahead.
// score_counts holds how many players hold each score, so a rank is a sum over scores
// above plus a count among the tied, never a scan of everyone above.
constexpr Migration kSqlite[] = {
    {1,
     "CREATE TABLE players ("
     " id INTEGER PRIMARY KEY,"
     " device_key TEXT NOT NULL UNIQUE,"
     " device_name TEXT NOT NULL,"
     " username TEXT NOT NULL,"
     " score INTEGER NOT NULL,"
     " level_no INTEGER NOT NULL,"
     " reached INTEGER NOT NULL,"
     " created_at TEXT NOT NULL);"
     "CREATE INDEX players_ranking ON players (score DESC, reached ASC);"
     "CREATE TABLE score_counts (score INTEGER PRIMARY KEY, n INTEGER NOT NULL);"
     "CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
     "INSERT INTO counters (name, value) VALUES ('reached', 0);"
     "CREATE TABLE feedback ("
     " id INTEGER PRIMARY KEY,"
     " device_key TEXT NOT NULL,"
     " device_name TEXT NOT NULL,"
     " feedback TEXT NOT NULL,"
     " game_name TEXT NOT NULL,"
     " created_at TEXT NOT NULL)"},
    // The sender's identifier of a feedback text, so one sent again is kept once; texts
    // sent without one (NULL) never clash.
    {2, "ALTER TABLE feedback ADD COLUMN record_key TEXT;"
        "CREATE UNIQUE INDEX feedback_record ON feedback (record_key)"},
    // Players per hundred scores (kScoreBucket), filled from the counts kept so far.
    {3, "CREATE TABLE score_buckets (bucket INTEGER PRIMARY KEY, n INTEGER NOT NULL);"
        "INSERT INTO score_buckets (bucket, n) SELECT score / 100, SUM(n) FROM score_counts GROUP BY score / 100"},
};

constexpr Migration kPostgres[] = {
    {1,
     "CREATE TABLE players ("
     " id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
     " device_key TEXT NOT NULL UNIQUE,"
     " device_name TEXT NOT NULL,"
     " username TEXT NOT NULL,"
     " score BIGINT NOT NULL,"
     " level_no BIGINT NOT NULL,"
     " reached BIGINT NOT NULL,"
     " created_at TEXT NOT NULL);"
     "CREATE INDEX players_ranking ON players (score DESC, reached ASC);"
     "CREATE TABLE score_counts (score BIGINT PRIMARY KEY, n BIGINT NOT NULL);"
     "CREATE SEQUENCE reached_order;"
     "CREATE TABLE feedback ("
     " id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
     " device_key TEXT NOT NULL,"
     " device_name TEXT NOT NULL,"
     " feedback TEXT NOT NULL,"
     " game_name TEXT NOT NULL,"
     " created_at TEXT NOT NULL)"},
    {2, "ALTER TABLE feedback ADD COLUMN record_key TEXT;"
        "CREATE UNIQUE INDEX feedback_record ON feedback (record_key)"},
    {3, "CREATE TABLE score_buckets (bucket BIGINT PRIMARY KEY, n BIGINT NOT NULL);"
        "INSERT INTO score_buckets (bucket, n) SELECT score / 100, SUM(n) FROM score_counts GROUP BY score / 100"},
};

}  // namespace

std::string_view Sql(Statement statement, Dialect dialect) {
  return Texts(dialect)[static_cast<int>(statement)];
}

std::span<const Migration> Migrations(Dialect dialect) {
  if (dialect == Dialect::Sqlite) return kSqlite;
  return kPostgres;
}

std::string NumberParameters(std::string_view sql) {
  std::string out;
  int n = 0;
  for (char c : sql) {
    if (c == '?') out += "$" + std::to_string(++n);
    else out += c;
  }
  return out;
}

}  // namespace tornel_server
