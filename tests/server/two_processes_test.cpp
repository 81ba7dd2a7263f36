// Two server processes on one PostgreSQL database, as behind a load balancer: uploads go to
// either, and both answer the same pages and ranks.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <thread>
#include <vector>

#include "online/ServerRecords.h"
#include "server/PostgresCluster.h"
#include "server/ServerProcess.h"

using namespace server_records;

namespace {

std::string Post(int port, std::string_view path, const std::string& body, std::string_view session) {
  httplib::Client client("127.0.0.1", port);
  const auto r = client.Post(std::string(path).c_str(), {{"Cookie", SessionCookieHeader(session)}}, body,
                             "application/json");
  return r && r->status == 200 ? r->body : "failed";
}

std::string Page(int port, int page, const std::string& device) {
  return Post(port, kLeaderboardPath, ToWire(LeaderboardRequest{std::to_string(page), device}), kDefaultLeaderboardSession);
}

bool Upload(int port, const std::string& device, std::int64_t score) {
  ResponseData answer;
  return FromWire(Post(port, kScorePath, ToWire(RequestData{device, "Not required", "", score, 0}), kDefaultScoreSession),
                  answer) &&
         answer.success;
}

TEST(TwoServerProcesses, ShareOnePostgresDatabase) {
  if (PostgresCluster::BinDir().empty()) GTEST_SKIP() << "PostgreSQL is not installed: run scripts/setup";
  PostgresCluster cluster;
  const std::string conninfo = cluster.CreateDatabase("shared");
  // Both start on the empty database at once: one applies the migrations, the other waits.
  ServerProcess a({"--postgres", conninfo, "--rate", "0", "--page-size", "4"});
  ServerProcess b({"--postgres", conninfo, "--rate", "0", "--page-size", "4"});
  const int ports[] = {a.port(), b.port()};

  // Interleaved: device i is added by one process and raised by the other.
  constexpr int kDevices = 12;
  for (int i = 0; i < kDevices; ++i) ASSERT_TRUE(Upload(ports[i % 2], "dev" + std::to_string(i), i % 4));
  for (int i = 0; i < kDevices; i += 3) ASSERT_TRUE(Upload(ports[(i + 1) % 2], "dev" + std::to_string(i), 10 + i % 5));
  // And at the same time: each device raised once through each process. Whichever lands
  // second is refused when it is the lower one.
  std::vector<std::thread> threads;
  for (int p = 0; p < 2; ++p)
    threads.emplace_back([&, p] {
      for (int i = 0; i < kDevices; ++i) Upload(ports[p], "dev" + std::to_string(i), 20 + 2 * i + p);
    });
  for (std::thread& t : threads) t.join();

  std::vector<bool> seen(kDevices + 1, false);
  for (int i = 0; i < kDevices; ++i) {
    const std::string device = "dev" + std::to_string(i);
    for (int page = 1; page <= 4; ++page) {
      const std::string fromA = Page(a.port(), page, device);
      EXPECT_EQ(fromA, Page(b.port(), page, device)) << device << " page " << page;
      LeaderboardResponse read;
      ASSERT_TRUE(FromWire(fromA, read));
      if (page == 1) {
        // Whichever of the two raises landed last, the highest is what is kept.
        EXPECT_EQ(read.data.game_list.device_rank.score, std::to_string(21 + 2 * i));
        const int rank = std::stoi(read.data.game_list.device_rank.rank);
        ASSERT_TRUE(rank >= 1 && rank <= kDevices);
        EXPECT_FALSE(seen[rank]) << "two devices at rank " << rank;
        seen[rank] = true;
        // The best score was reached last by the device with the highest number.
        EXPECT_EQ(rank, kDevices - i);
      }
    }
  }
}

}  // namespace
