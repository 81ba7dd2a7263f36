#pragma once
// Every SQL text the server runs, for both databases. The queries are one text each, written
// with "?" or "?N" parameters (PostgreSQL gets them as $N); only the schema's types, the
// counter that orders ties and the bulk seed differ between the two.

#include <span>
#include <string>
#include <string_view>

namespace tornel_server {

enum class Dialect { Sqlite, Postgres };

enum class Statement {
  FindPlayerForUpload,  // device_key -> id, username, score (the row locked on PostgreSQL)
  InsertPlayer,         // device_key, device_name, username, score, level_no, reached, created_at -> id
  SetUsername,          // username, id
  RaiseScore,           // score, reached, device_name, level_no, id
  UpdateDetails,        // device_name, level_no, id
  NextReached,          // -> the next value of the order in which scores were reached
  CountScore,           // score: one more player holds it
  UncountScore,         // score: one player fewer holds it
  // skip, size, device_key -> own_rank, the page columns, reached: 0 and the page's rows from
  // rank skip + 1 in order, then the device's rank and its row (when it has one).
  PageAndOwnRank,
  InsertFeedback,       // device_key, device_name, feedback, game_name, created_at, record_key ('' for none)
  RecentFeedback,       // limit -> device_key, device_name, feedback, game_name, created_at
  Ping,
  SeedPlayers,          // count, highest score, created_at: bulk rows for the benchmark
  SeedReached,          // moves the tie order's counter past the seeded rows
  ClearScoreCounts,
  RecountScores,
  CountBucket,          // score: one more player holds a score of its bucket
  UncountBucket,        // score: one player fewer
  ClearBuckets,
  RecountBuckets,
  // After the bulk rows, outside a transaction: statistics (and on PostgreSQL the visibility
  // map) as the database's own upkeep keeps them for a server that has been running a while.
  SettleSeed,
  FindDailyResult,      // day, tier, device_key -> moves, seconds, reached, username
  InsertDailyResult,    // day, tier, device_key, username, moves, seconds, reached
  BetterDailyResult,    // username, moves, seconds, reached, day, tier, device_key
  DailyTop,             // day, tier, limit -> username, moves, seconds; best first
  DailyAhead,           // day, tier, moves, moves, seconds, seconds, reached -> results ahead of it
  DailyPlayers,         // day, tier -> results kept
};
inline constexpr int kStatementCount = static_cast<int>(Statement::DailyPlayers) + 1;

// Scores per bucket of score_buckets: a rank sums the buckets above and the scores above
// within its own bucket, a few hundred rows at most whatever the number of distinct scores.
inline constexpr int kScoreBucket = 100;

// The page columns, in order: device_key, device_name, username, score, level_no, created_at.
std::string_view Sql(Statement statement, Dialect dialect);

// Schema changes, numbered from 1 and applied in order; never edited once released.
struct Migration {
  int version;
  std::string_view sql;  // one or more statements separated by ";"
};
std::span<const Migration> Migrations(Dialect dialect);

// `sql` with its "?" parameters written $1, $2, ... and its "?N" written $N (none of the
// texts holds a literal "?").
std::string NumberParameters(std::string_view sql);

}  // namespace tornel_server
