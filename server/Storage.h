#pragma once
// What the server keeps: players by device with their scores and names, their ranking, and
// the feedback. One implementation over either database (Database.h); threads share it, each
// call borrowing a connection from a pool.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Database.h"

namespace tornel_server {

struct StorageOptions {
  std::string sqlitePath;        // used when postgres is empty
  std::string postgres;          // a libpq connection string; secret (may hold a password)
  int connections = 8;           // the pool's size: one per request thread
};

struct ScoreUpload {
  std::string deviceKey;  // the hash of the device identifier
  std::string deviceName;
  std::string username;   // empty: keep the stored name (or assign one to a new player)
  std::int64_t score = 0;
  std::int64_t level = 0;
  std::int64_t maxRise = 0;  // the most a score may rise in one upload
};

struct UploadOutcome {
  enum class Kind { Inserted, Updated, Falls, RisesTooFast };
  Kind kind = Kind::Inserted;
  std::string username;         // the stored name (Inserted, Updated)
  std::int64_t storedScore = 0;  // the score held before this upload
};

struct RankedRow {
  std::int64_t rank = 0;  // 1 for the best
  std::string deviceKey, deviceName, username;
  std::int64_t score = 0, level = 0;
  std::string createdAt;
};

struct OwnRank {
  std::int64_t rank = 0;
  std::string username;
  std::int64_t score = 0;
};

struct Page {
  std::vector<RankedRow> rows;
  std::optional<OwnRank> own;  // none when the device has never uploaded
};

struct DailyKept {
  std::int64_t day = 0, tier = 0;
  std::string deviceKey, username;
  std::int64_t moves = 0, seconds = 0;
};

struct DailyPlace {
  std::int64_t rank = 0;
  std::string username;
  std::int64_t moves = 0, seconds = 0;
};

struct DailyStanding {
  std::vector<DailyPlace> top;
  std::optional<DailyPlace> own;  // none when the device has no result that day
  std::int64_t players = 0;
};

struct FeedbackEntry {
  std::string deviceKey, deviceName, feedback, gameName, createdAt;
  std::string recordKey;  // the sender's identifier of the text; empty when it sent none
};

class Storage {
 public:
  // Opens the database and applies the migrations it lacks. Throws DatabaseError.
  explicit Storage(const StorageOptions& options);

  UploadOutcome Upload(const ScoreUpload& upload);
  // Page `page` (from 1) of `size` rows and the own rank of `deviceKey`, from one snapshot.
  Page ReadPage(std::int64_t page, std::int64_t size, const std::string& deviceKey);
  // Keeps the result as the device's of that day and tier when it is its first or beats the
  // kept one (fewer moves, then less time).
  void KeepDailyResult(const DailyKept& result);
  // The first `size` places of a day and tier, and the own place of `deviceKey`, from one snapshot.
  DailyStanding ReadDaily(std::int64_t day, std::int64_t tier, std::int64_t size, const std::string& deviceKey);
  // Keeps the feedback; one whose recordKey is kept already is not kept again.
  void AddFeedback(const FeedbackEntry& entry);
  std::vector<FeedbackEntry> RecentFeedback(std::int64_t limit);
  bool Healthy();
  // Adds `count` players with scores spread over 0..highest in one statement (benchmarks).
  void SeedPlayers(std::int64_t count, std::int64_t highest);

 private:
  class Lease;
  std::unique_ptr<Connection> Open() const;

  StorageOptions options_;
  std::mutex mutex_;
  std::mutex writeMutex_;  // SQLite's writers, one at a time
  std::condition_variable returned_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

// "YYYY-MM-DD HH:MM:SS" in UTC, as create_at is answered.
std::string UtcNow();

}  // namespace tornel_server
