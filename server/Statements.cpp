#include "Statements.h"

#include <cctype>

namespace tornel_server {
namespace {

struct Text {
  std::string_view both;      // when the dialects agree
  std::string_view sqlite;    // otherwise
  std::string_view postgres;
};

// One statement, so the page and the own rank come from one snapshot without a transaction.
// The page's first row is found from the counts: a walk down the buckets, adding up their
// players, finds the bucket holding row skip + 1, a walk down its scores the score and how
// many of its ties come before; the ranking index reads on from there. The cost is a few
// steps per bucket and per score passed, never the number of players above. The own rank is
// the players in the buckets above, those above within its bucket and the ties who reached
// the score first.
constexpr std::string_view kPageAndOwnRank =
    "WITH RECURSIVE buckets(bucket, n, above) AS ("
    " SELECT bucket, n, CAST(0 AS BIGINT) FROM score_buckets WHERE bucket = (SELECT MAX(bucket) FROM score_buckets)"
    " UNION ALL"
    " SELECT b.bucket, b.n, w.above + w.n FROM buckets AS w, score_buckets AS b"
    " WHERE w.above + w.n <= ?1 AND b.bucket = (SELECT MAX(bucket) FROM score_buckets WHERE bucket < w.bucket)),"
    " scores(score, n, above) AS ("
    " SELECT c.score, c.n, w.above FROM buckets AS w, score_counts AS c"
    " WHERE w.above + w.n > ?1 AND c.score = (SELECT MAX(score) FROM score_counts WHERE score < w.bucket * 100 + 100)"
    " UNION ALL"
    " SELECT c.score, c.n, w.above + w.n FROM scores AS w, score_counts AS c"
    " WHERE w.above + w.n <= ?1 AND c.score = (SELECT MAX(score) FROM score_counts WHERE score < w.score)),"
    " first_score AS (SELECT score, ?1 - above AS tied_before FROM scores WHERE above + n > ?1) "
    "SELECT 0 AS own_rank, device_key, device_name, username, score, level_no, created_at, reached"
    " FROM (SELECT * FROM players WHERE score <= (SELECT score FROM first_score) ORDER BY score DESC, reached ASC"
    " LIMIT ?2 OFFSET COALESCE((SELECT tied_before FROM first_score), 0)) AS page "
    "UNION ALL "
    "SELECT CAST(1 + (SELECT COALESCE(SUM(n), 0) FROM score_buckets WHERE bucket > p.score / 100)"
    " + (SELECT COALESCE(SUM(n), 0) FROM score_counts WHERE score > p.score AND score < p.score / 100 * 100 + 100)"
    " + (SELECT COUNT(*) FROM players AS t WHERE t.score = p.score AND t.reached < p.reached) AS BIGINT),"
    " device_key, device_name, username, score, level_no, created_at, reached"
    " FROM players AS p WHERE device_key = ?3 "
    "ORDER BY own_rank, score DESC, reached ASC";

constexpr Text kTexts[kStatementCount] = {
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
    {kPageAndOwnRank},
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
    {"", "ANALYZE", "VACUUM ANALYZE"},
    {"SELECT moves, seconds, reached, username FROM daily_results WHERE day = ? AND tier = ? AND device_key = ?"},
    {"INSERT INTO daily_results (day, tier, device_key, username, moves, seconds, reached) "
     "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (day, tier, device_key) DO NOTHING"},
    {"UPDATE daily_results SET username = ?, moves = ?, seconds = ?, reached = ? "
     "WHERE day = ? AND tier = ? AND device_key = ?"},
    {"SELECT username, moves, seconds FROM daily_results WHERE day = ? AND tier = ? "
     "ORDER BY moves ASC, seconds ASC, reached ASC LIMIT ?"},
    {"SELECT COUNT(*) FROM daily_results WHERE day = ? AND tier = ? "
     "AND (moves < ? OR (moves = ? AND (seconds < ? OR (seconds = ? AND reached < ?))))"},
    {"SELECT COUNT(*) FROM daily_results WHERE day = ? AND tier = ?"},
};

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
    // The best result of each device on the level of each day and tier, in board order.
    {4, "CREATE TABLE daily_results ("
        " day INTEGER NOT NULL,"
        " tier INTEGER NOT NULL,"
        " device_key TEXT NOT NULL,"
        " username TEXT NOT NULL,"
        " moves INTEGER NOT NULL,"
        " seconds INTEGER NOT NULL,"
        " reached INTEGER NOT NULL,"
        " PRIMARY KEY (day, tier, device_key));"
        "CREATE INDEX daily_board ON daily_results (day, tier, moves, seconds, reached)"},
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
    {4, "CREATE TABLE daily_results ("
        " day BIGINT NOT NULL,"
        " tier BIGINT NOT NULL,"
        " device_key TEXT NOT NULL,"
        " username TEXT NOT NULL,"
        " moves BIGINT NOT NULL,"
        " seconds BIGINT NOT NULL,"
        " reached BIGINT NOT NULL,"
        " PRIMARY KEY (day, tier, device_key));"
        "CREATE INDEX daily_board ON daily_results (day, tier, moves, seconds, reached)"},
};

}  // namespace

std::string_view Sql(Statement statement, Dialect dialect) {
  const Text& t = kTexts[static_cast<int>(statement)];
  return !t.both.empty() ? t.both : dialect == Dialect::Sqlite ? t.sqlite : t.postgres;
}

std::span<const Migration> Migrations(Dialect dialect) {
  if (dialect == Dialect::Sqlite) return kSqlite;
  return kPostgres;
}

std::string NumberParameters(std::string_view sql) {
  std::string out;
  int n = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] != '?') out += sql[i];
    else if (i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) out += '$';
    else out += "$" + std::to_string(++n);
  }
  return out;
}

}  // namespace tornel_server
