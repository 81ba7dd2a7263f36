// The board of the day: a result is replayed against the level of its day and tier before it
// is ranked. The server refuses taps that do not win and a result for another day, keeps a
// device's best (fewest moves, then least time) and answers the first ten with the own place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DailyLevel.h"
#include "DailyLevels.h"
#include "server/ServerFixture.h"

namespace {

using namespace server_records;
using tornel_server::Config;

// Sends results and board requests in a fixed order to one running server, whose stored results
// carry over, so an expected board depends on the steps before it. Result builds a body from a
// list of taps, and Board turns an answer into short text that a step can compare. The whole
// sequence runs once for each database backend, with the same expectations.
constexpr int kTier = 1;

// No move count is passed: the board is expected to show the length of `taps`. The username
// derives from the device, so "a" is listed as "Name a".
std::string Result(const std::string& device, int day, std::vector<std::string> taps, int seconds) {
  return ToWire(DailyResult{device, "Name " + device, day, kTier, std::move(taps), seconds});
}

// "rank|name|moves|seconds" per place, then "own ..." and the players.
std::string Board(const std::string& body) {
  DailyBoardResponse r;
  // An unreadable body or a refusal comes back unchanged, so a step can expect a refusal word for
  // word.
  if (!FromWire(body, r) || !r.success) return body;
  std::string out;
  for (const DailyEntry& e : r.data.top)
    out += std::to_string(e.rank) + "|" + e.username + "|" + std::to_string(e.moves) + "|" + std::to_string(e.seconds) + "\n";
  // A device without a result has zeros here: "own 0|0|0 of 2" when two others are ranked.
  const DailyEntry& own = r.data.own;
  return out + "own " + std::to_string(own.rank) + "|" + std::to_string(own.moves) + "|" + std::to_string(own.seconds) +
         " of " + std::to_string(r.data.players);
}

const std::string kNotAWin = ToWire(StatusResponse{false, "the taps do not win the level of the day"});
const std::string kOtherDay = ToWire(StatusResponse{false, "the result is not for today's level"});

class DailyResults : public testing::TestWithParam<Backend> {};

TEST_P(DailyResults, OnlyWinsOfTodaysLevelAreRanked) {
  if (!TestDatabase::Available(GetParam())) GTEST_SKIP() << "PostgreSQL is not installed: run scripts/setup";
  const int today = tornel_server::UtcDay();
  const std::vector<std::string> win = levelgen::MakeDailyLevel(today, kTier).solution;
  const std::vector<std::string> yesterdays = levelgen::MakeDailyLevel(today - 1, kTier).solution;
  // The variants below rely on this: a tap can be dropped with some left, and the first and last
  // are separate elements to swap.
  ASSERT_GT(win.size(), 2u);
  std::vector<std::string> short1(win.begin(), win.end() - 1);
  std::vector<std::string> swapped = win;
  std::swap(swapped.front(), swapped.back());
  std::vector<std::string> padded = win;
  // The complete win follows the unknown screw, so a server that merely skipped unknown names
  // would wrongly accept this list.
  padded.insert(padded.begin(), "s999");
  // Accepted results all use these same taps, so moves tie and the seconds alone decide the
  // places.
  const int moves = static_cast<int>(win.size());
  const std::string m = std::to_string(moves);

  // Device b's five refused results carry 10 seconds, less than its first accepted 40. The later
  // "own 1" line with 40 therefore also shows that none of them was stored.
  const struct {
    const char* what;
    std::string path, body;
    std::string expect;  // the board, or the refusal's body
  } steps[] = {
      {"nothing yet", std::string(kDailyBoardPath), ToWire(DailyBoardRequest{"a", today, kTier}), "own 0|0|0 of 0"},
      {"a win", std::string(kDailyResultPath), Result("a", today, win, 90), "1|Name a|" + m + "|90\nown 1|" + m + "|90 of 1"},
      {"one tap short", std::string(kDailyResultPath), Result("b", today, short1, 10), kNotAWin},
      {"taps out of order", std::string(kDailyResultPath), Result("b", today, swapped, 10), kNotAWin},
      {"a screw that does not exist", std::string(kDailyResultPath), Result("b", today, padded, 10), kNotAWin},
      {"yesterday's win sent today", std::string(kDailyResultPath), Result("b", today - 1, yesterdays, 10), kOtherDay},
      {"today's win dated tomorrow", std::string(kDailyResultPath), Result("b", today + 1, win, 10), kOtherDay},
      {"another device, sooner", std::string(kDailyResultPath), Result("b", today, win, 40),
       "1|Name b|" + m + "|40\n2|Name a|" + m + "|90\nown 1|" + m + "|40 of 2"},
      {"a slower win keeps the best", std::string(kDailyResultPath), Result("a", today, win, 200),
       "1|Name b|" + m + "|40\n2|Name a|" + m + "|90\nown 2|" + m + "|90 of 2"},
      {"a faster win moves up", std::string(kDailyResultPath), Result("a", today, win, 30),
       "1|Name a|" + m + "|30\n2|Name b|" + m + "|40\nown 1|" + m + "|30 of 2"},
      {"the board as a third device sees it", std::string(kDailyBoardPath), ToWire(DailyBoardRequest{"c", today, kTier}),
       "1|Name a|" + m + "|30\n2|Name b|" + m + "|40\nown 0|0|0 of 2"},
      {"another tier's board", std::string(kDailyBoardPath), ToWire(DailyBoardRequest{"a", today, kTier + 1}),
       "own 0|0|0 of 0"},
  };
  // Declared before the server, so it is destroyed after the server has stopped using it.
  TestDatabase database(GetParam());
  Config config;
  database.ApplyTo(config);
  config.ratePerSecond = 0;  // every call comes from 127.0.0.1
  TestServer server(config);
  for (const auto& step : steps) {
    const Reply r = server.Post(step.path, step.body, Session::Score);
    // Refusals for wrong taps or a wrong day also answer 200; only the body tells them from a
    // stored result.
    EXPECT_EQ(r.status, 200) << step.what;
    EXPECT_EQ(Board(r.body), step.expect) << step.what;
  }
  // Five seconds would take first place, so the session is the only reason to refuse this one.
  EXPECT_EQ(server.Post(std::string(kDailyResultPath), Result("d", today, win, 5), Session::Wrong).status, 401);
}

INSTANTIATE_TEST_SUITE_P(Backends, DailyResults, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
