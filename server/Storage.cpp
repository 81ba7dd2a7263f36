/*
 * Runs the server's reads and writes of players, daily results and feedback over a fixed pool of
 * database connections. A call takes a Lease; work of several statements then goes into a
 * Transaction that commits last, while the single-statement reads do without one. With SQLite,
 * uploads, daily results and feedback lock writeMutex_ before they take the lease, so a queued
 * writer holds no connection a reader could use. Locals unwind in reverse order: transaction,
 * lease, writer lock.
 */
#include "Storage.h"

#include <ctime>
#include <exception>

namespace tornel_server {

// A connection borrowed from the pool for one call, returned whatever happens. A connection
// whose call failed is dropped rather than returned: its session state is unknown.
class Storage::Lease {
 public:
  // Waits without a time limit for an idle slot and takes the one returned last. A method must not
  // take a second lease while it holds one: with a pool of one it would wait for itself.
  explicit Lease(Storage& s) : s_(s) {
    std::unique_lock lock(s_.mutex_);
    s_.returned_.wait(lock, [&] { return !s_.idle_.empty(); });
    c_ = std::move(s_.idle_.back());
    s_.idle_.pop_back();
  }
  // The slot goes back even when its connection was dropped, so the pool keeps its size and
  // waiting threads still get their turn.
  ~Lease() {
    if (std::uncaught_exceptions() > 0) c_.reset();
    std::lock_guard lock(s_.mutex_);
    s_.idle_.push_back(std::move(c_));  // an empty slot is reopened at its next use
    s_.returned_.notify_one();
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  Connection& operator*() {
    // Opening happens outside mutex_, so a slow connect does not block the pool. If Open throws,
    // the slot returns empty and the next borrower tries again.
    if (!c_) c_ = s_.Open();
    return *c_;
  }

 private:
  Storage& s_;
  std::unique_ptr<Connection> c_;
};

Storage::Storage(const StorageOptions& options) : options_(options) {
  // The first connection migrates before the others are opened. It counts towards
  // options_.connections, hence the loop from 1.
  std::unique_ptr<Connection> first = Open();
  first->Migrate();
  idle_.push_back(std::move(first));
  for (int i = 1; i < options_.connections; ++i) idle_.push_back(Open());
}

std::unique_ptr<Connection> Storage::Open() const {
  return options_.postgres.empty() ? OpenSqlite(options_.sqlitePath) : OpenPostgres(options_.postgres);
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

// Refusals return before any player row or count is written.
UploadOutcome Storage::Upload(const ScoreUpload& u) {
  // SQLite takes one writer at a time: threads queue here rather than in its busy handler,
  // which sleeps in steps of milliseconds.
  std::unique_lock<std::mutex> writer(writeMutex_, std::defer_lock);
  if (options_.postgres.empty()) writer.lock();
  Lease lease(*this);
  Connection& c = *lease;
  Transaction t(c, Flush::Later);
  std::vector<Row> found = c.Run(Statement::FindPlayerForUpload, {u.deviceKey});
  if (found.empty()) {
    // A new player rises from 0: with maxRise 500, a first score of 500 is stored and 501 is
    // refused.
    if (u.score > u.maxRise) return {UploadOutcome::Kind::RisesTooFast, "", 0};
    const std::int64_t reached = RunScalar(c, Statement::NextReached, {});
    const std::vector<Row> inserted = c.Run(Statement::InsertPlayer,
        {u.deviceKey, u.deviceName, u.username, u.score, u.level, reached, UtcNow()});
    if (inserted.empty()) {
      // Another server process added this device since our look-up: take its row.
      found = c.Run(Statement::FindPlayerForUpload, {u.deviceKey});
    } else {
      std::string name = u.username;
      if (name.empty()) {
        // The server's name for a player who has not chosen one: unique, from the row id.
        name = "Player" + inserted[0].Text(0);
        // The name needs the id the insert gave, so it takes a second statement: id 42 becomes
        // Player42.
        c.Run(Statement::SetUsername, {name, inserted[0].Int(0)});
      }
      c.Run(Statement::CountScore, {u.score});
      c.Run(Statement::CountBucket, {u.score});
      t.Commit();
      return {UploadOutcome::Kind::Inserted, name, 0};
    }
  }
  const std::int64_t id = found[0].Int(0);
  const std::int64_t stored = found[0].Int(2);
  std::string name = found[0].Text(1);
  // With 100 stored and maxRise 50, 99 falls, 100 updates only the details, 150 is raised and 151
  // rises too fast. Testing for a fall first keeps the subtraction below from going negative.
  if (u.score < stored) return {UploadOutcome::Kind::Falls, "", stored};
  if (u.score - stored > u.maxRise) return {UploadOutcome::Kind::RisesTooFast, "", stored};
  if (u.score > stored) {
    // Score rows are touched in rising order, so concurrent uploads never deadlock on them.
    c.Run(Statement::RaiseScore, {u.score, RunScalar(c, Statement::NextReached, {}), u.deviceName, u.level, id});
    // The player moves from the old score's count to the new one's, in the same transaction as the
    // raise, so the counts and the player's row change together.
    c.Run(Statement::UncountScore, {stored});
    c.Run(Statement::CountScore, {u.score});
    c.Run(Statement::UncountBucket, {stored});
    c.Run(Statement::CountBucket, {u.score});
  } else {
    c.Run(Statement::UpdateDetails, {u.deviceName, u.level, id});
  }
  if (!u.username.empty() && u.username != name) {
    name = u.username;
    c.Run(Statement::SetUsername, {name, id});
  }
  t.Commit();
  return {UploadOutcome::Kind::Updated, name, stored};
}

void Storage::KeepDailyResult(const DailyKept& r) {
  std::unique_lock<std::mutex> writer(writeMutex_, std::defer_lock);
  if (options_.postgres.empty()) writer.lock();
  Lease lease(*this);
  Connection& c = *lease;
  Transaction t(c, Flush::Later);
  const std::vector<Row> kept = c.Run(Statement::FindDailyResult, {r.day, r.tier, r.deviceKey});
  // With 20 moves in 90 seconds kept, 19 moves in any time or 20 in 89 seconds replaces it. An
  // equal result returns here, so the kept one holds on to its earlier reached value.
  if (!kept.empty() && (kept[0].Int(0) < r.moves || (kept[0].Int(0) == r.moves && kept[0].Int(1) <= r.seconds))) return;
  const std::int64_t reached = RunScalar(c, Statement::NextReached, {});
  if (kept.empty())
    c.Run(Statement::InsertDailyResult, {r.day, r.tier, r.deviceKey, r.username, r.moves, r.seconds, reached});
  else
    c.Run(Statement::BetterDailyResult, {r.username, r.moves, r.seconds, reached, r.day, r.tier, r.deviceKey});
  t.Commit();
}

DailyStanding Storage::ReadDaily(std::int64_t day, std::int64_t tier, std::int64_t size, const std::string& deviceKey) {
  Lease lease(*this);
  Connection& c = *lease;
  Transaction t(c, Flush::Later);  // one snapshot for the places and the own one
  DailyStanding out;
  // The place is the number of rows already taken plus one, so it relies on the order the
  // statement returns.
  for (const Row& r : c.Run(Statement::DailyTop, {day, tier, size}))
    out.top.push_back({static_cast<std::int64_t>(out.top.size()) + 1, r.Text(0), r.Int(1), r.Int(2)});
  out.players = RunScalar(c, Statement::DailyPlayers, {day, tier});
  const std::vector<Row> own = c.Run(Statement::FindDailyResult, {day, tier, deviceKey});
  if (!own.empty()) {
    const std::int64_t moves = own[0].Int(0), seconds = own[0].Int(1), reached = own[0].Int(2);
    // The own place is counted separately, so it is known even beyond the first `size` rows: 4
    // results ahead give place 5.
    const std::int64_t ahead = RunScalar(c, Statement::DailyAhead, {day, tier, moves, moves, seconds, seconds, reached});
    out.own = DailyPlace{ahead + 1, own[0].Text(3), moves, seconds};
  }
  t.Commit();
  return out;
}

Page Storage::ReadPage(std::int64_t page, std::int64_t size, const std::string& deviceKey) {
  Lease lease(*this);
  Page out;
  // Page 3 of 20 rows skips 40, and its first row gets rank 41.
  const std::int64_t skip = (page - 1) * size;
  for (const Row& r : (*lease).Run(Statement::PageAndOwnRank, {skip, size, deviceKey})) {
    // One statement returns both kinds of row: a positive first column marks the own rank,
    // anything else a row of the page. The own row is not added to out.rows, so it does not shift
    // the ranks.
    if (const std::int64_t ownRank = r.Int(0); ownRank > 0)
      out.own = OwnRank{ownRank, r.Text(3), r.Int(4)};
    else
      out.rows.push_back({skip + 1 + static_cast<std::int64_t>(out.rows.size()), r.Text(1), r.Text(2), r.Text(3),
                          r.Int(4), r.Int(5), r.Text(6)});
  }
  return out;
}

void Storage::AddFeedback(const FeedbackEntry& e) {
  std::unique_lock<std::mutex> writer(writeMutex_, std::defer_lock);
  if (options_.postgres.empty()) writer.lock();
  Lease lease(*this);
  Connection& c = *lease;
  Transaction t(c, Flush::Wait);
  c.Run(Statement::InsertFeedback, {e.deviceKey, e.deviceName, e.feedback, e.gameName, UtcNow(), e.recordKey});
  t.Commit();
}

std::vector<FeedbackEntry> Storage::RecentFeedback(std::int64_t limit) {
  Lease lease(*this);
  std::vector<FeedbackEntry> out;
  // recordKey is not read back and stays empty in these entries.
  for (const Row& r : (*lease).Run(Statement::RecentFeedback, {limit}))
    out.push_back({r.Text(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4)});
  return out;
}

bool Storage::Healthy() {
  try {
    // The lease is taken inside the try, so a failed reopen also answers false. With every
    // connection lent out, the answer waits for one.
    Lease lease(*this);
    return RunScalar(*lease, Statement::Ping, {}) == 1;
  } catch (const DatabaseError&) {
    return false;
  }
}

void Storage::SeedPlayers(std::int64_t count, std::int64_t highest) {
  Lease lease(*this);
  Connection& c = *lease;
  Transaction t(c, Flush::Wait);
  c.Run(Statement::SeedPlayers, {count, highest, UtcNow()});
  c.Run(Statement::SeedReached, {});
  // The seeded rows did not pass through Upload and its counting, so both sets of counts are
  // cleared and rebuilt.
  c.Run(Statement::ClearScoreCounts, {});
  c.Run(Statement::RecountScores, {});
  c.Run(Statement::ClearBuckets, {});
  c.Run(Statement::RecountBuckets, {});
  t.Commit();
  // Runs after the commit, so a failure here leaves the seeded players in place.
  c.Run(Statement::SettleSeed, {});
}

}  // namespace tornel_server
