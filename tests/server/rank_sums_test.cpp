// Ranks read through the score counts and their buckets, against ranks counted one by one:
// players spread over the whole range of scores, many tied, some raising their scores.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Config.h"
#include "Storage.h"
#include "platform/TempFolder.h"

namespace {

struct Player {
  std::string key;
  std::int64_t score = 0;
  std::int64_t order = 0;  // when the score was reached
};

TEST(RankSums, OwnRanksAndPagesAgreeWithACountOfEveryone) {
  TempFolder folder;
  tornel_server::Storage storage({(folder / "ranks.db").string(), "", 1});
  std::mt19937 random(7);
  const std::int64_t rise = tornel_server::Config::kShippedLevelsPay;
  std::vector<Player> players;
  std::int64_t order = 0;
  for (int i = 0; i < 400; ++i) {
    // Scores on a coarse grid, so that ties fall within and across the buckets.
    const std::int64_t score = std::uniform_int_distribution<std::int64_t>(0, 82)(random) * 100 +
                               std::uniform_int_distribution<int>(0, 2)(random) * 37;
    players.push_back({"p" + std::to_string(i), score, ++order});
    ASSERT_EQ(storage.Upload({players.back().key, "n", "", score, 0, rise}).kind,
              tornel_server::UploadOutcome::Kind::Inserted);
  }
  for (int i = 0; i < 400; i += 3) {  // some climb, across a bucket or within one
    Player& p = players[static_cast<std::size_t>(i)];
    const std::int64_t to = std::min<std::int64_t>(p.score + (i % 2 ? 150 : 20), rise);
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
  }
  for (std::int64_t p = 1; p <= 20; ++p) {
    const tornel_server::Page page = storage.ReadPage(p, 20, "nobody");
    ASSERT_EQ(page.rows.size(), 20u);
    for (std::size_t k = 0; k < page.rows.size(); ++k) {
      const Player& expected = ranked[static_cast<std::size_t>((p - 1) * 20) + k];
      EXPECT_EQ(page.rows[k].score, expected.score);
      EXPECT_EQ(page.rows[k].rank, (p - 1) * 20 + static_cast<std::int64_t>(k) + 1);
    }
  }
}

}  // namespace
