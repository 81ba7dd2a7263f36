// Ranks and pages read through the score counts and their buckets, against a ranking of
// everyone counted one by one: players spread over the whole range of scores, many tied, on
// and beside the buckets' edges, some raising their scores (which leaves emptied counts
// behind), on SQLite and on PostgreSQL.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "server/ServerFixture.h"

namespace {

struct Player {
  std::string key;
  std::int64_t score = 0;
  std::int64_t order = 0;  // when the score was reached
};

class RankSums : public testing::TestWithParam<Backend> {};

TEST_P(RankSums, OwnRanksAndPagesAgreeWithACountOfEveryone) {
  if (!TestDatabase::Available(GetParam())) GTEST_SKIP() << "PostgreSQL is not installed: run scripts/setup";
  TestDatabase database(GetParam());
  tornel_server::Config config;
  database.ApplyTo(config);
  tornel_server::Storage storage({config.database, config.postgres, 1});
  std::mt19937 random(7);
  const std::int64_t rise = tornel_server::Config::kShippedLevelsPay;
  std::vector<Player> players;
  std::int64_t order = 0;
  for (int i = 0; i < 400; ++i) {
    // Scores on a coarse grid, so that ties fall within and across the buckets: a bucket's
    // first and last score, and one inside.
    const std::int64_t offsets[] = {0, 37, 99};
    const std::int64_t score = std::uniform_int_distribution<std::int64_t>(0, 82)(random) * 100 +
                               offsets[std::uniform_int_distribution<int>(0, 2)(random)];
    players.push_back({"p" + std::to_string(i), score, ++order});
    ASSERT_EQ(storage.Upload({players.back().key, "n", "", score, 0, rise}).kind,
              tornel_server::UploadOutcome::Kind::Inserted);
  }
  for (int i = 0; i < 400; i += 3) {  // some climb, across a bucket or within one
    Player& p = players[static_cast<std::size_t>(i)];
    const std::int64_t to = std::min<std::int64_t>(p.score + (i % 2 ? 150 : 1), rise);
    if (to == p.score) continue;
    p.score = to;
    p.order = ++order;
    ASSERT_EQ(storage.Upload({p.key, "n", "", to, 0, rise}).kind, tornel_server::UploadOutcome::Kind::Updated);
  }
  std::vector<Player> ranked = players;
  std::sort(ranked.begin(), ranked.end(),
            [](const Player& a, const Player& b) { return a.score != b.score ? a.score > b.score : a.order < b.order; });
  for (std::size_t r = 0; r < ranked.size(); ++r) {
    const tornel_server::Page page = storage.ReadPage(1, 1, ranked[r].key);
    ASSERT_TRUE(page.own);
    ASSERT_EQ(page.own->rank, static_cast<std::int64_t>(r + 1)) << ranked[r].key << " at " << ranked[r].score;
    ASSERT_EQ(page.own->score, ranked[r].score);
  }
  // Every page of each size, and the first one past the end, which is empty.
  for (const std::int64_t size : {1, 7, 20, 400}) {
    const std::int64_t pages = (static_cast<std::int64_t>(ranked.size()) + size - 1) / size;
    for (std::int64_t p = 1; p <= pages + 1; ++p) {
      SCOPED_TRACE("page " + std::to_string(p) + " of " + std::to_string(size));
      const tornel_server::Page page = storage.ReadPage(p, size, "nobody");
      EXPECT_FALSE(page.own);
      const std::size_t first = static_cast<std::size_t>((p - 1) * size);
      ASSERT_EQ(page.rows.size(), std::min<std::size_t>(static_cast<std::size_t>(size), ranked.size() - std::min(first, ranked.size())));
      for (std::size_t k = 0; k < page.rows.size(); ++k) {
        const Player& expected = ranked[first + k];
        EXPECT_EQ(page.rows[k].deviceKey, expected.key);
        EXPECT_EQ(page.rows[k].score, expected.score);
        EXPECT_EQ(page.rows[k].rank, static_cast<std::int64_t>(first + k + 1));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, RankSums, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
