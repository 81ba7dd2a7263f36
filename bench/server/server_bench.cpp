// Load on tornel-server over loopback: uploads, page reads and own-rank reads per second,
// with p50 and p99 latencies, on SQLite or PostgreSQL with a given number of players stored.
// Bounded: each phase stops after --seconds or --count requests, whichever comes first.
//
//   server_bench --backend sqlite --players 1000000 --runs 3
//
// Prints each run's figures and then their medians. Build it Release (TORNEL_BENCH=ON).

#include <CLI/CLI.hpp>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Config.h"
#include "Storage.h"
#include "online/ServerRecords.h"
#include "platform/Percentile.h"
#include "server/PostgresCluster.h"
#include "server/ServerProcess.h"

using namespace server_records;
using Clock = std::chrono::steady_clock;

namespace {

// Fills a database, starts a server process on it and drives that process over HTTP from several
// client threads, run after run. The seeding comes first, then each run has Phase time uploads,
// page reads and own-rank reads, in that order. The order matters: the rank reads choose among the
// devices sent by the same run's uploads, using the done count of their Figures. The figures of
// each run are printed and kept by column, so that Median can sum up the runs at the end.
struct Figures {
  double perSecond = 0, p50 = 0, p99 = 0;  // latencies in ms
  std::int64_t done = 0;
};

// The limits of time and count hold for one phase, not for the whole program: with these defaults,
// 3 runs of 3 phases of at most 3 s give about 27 s of load after the seeding.
struct Options {
  std::string backend = "sqlite";
  std::int64_t players = 100000;
  double seconds = 3;
  std::int64_t count = 200000;
  int clients = 8;
  int runs = 3;
};

// Runs `request(client, thread, i)` from `clients` threads until the time or the count is used up.
template <class Request>
Figures Phase(int port, const Options& o, Request request) {
  // Shared by the threads, so each request gets its own index. It can end above the count, as each
  // thread may draw one index too many before it stops; the requests done are therefore counted
  // from the latencies.
  std::atomic<std::int64_t> issued{0};
  // One list per thread, sized before the threads start: each thread appends only to its own, so
  // no lock is needed.
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(o.clients));
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  std::atomic<bool> failed{false};
  for (int t = 0; t < o.clients; ++t)
    threads.emplace_back([&, t] {
      // Each thread keeps one connection open across its requests, so the latencies are not
      // dominated by connecting.
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      std::int64_t i;
      // The time is tested first, so a thread stopped by the clock draws no index. Every index
      // drawn below the count is sent, which leaves the indices of a phase without gaps, from 0 to
      // done - 1.
      while (Clock::now() < end && (i = issued++) < o.count) {
        const auto before = Clock::now();
        if (!request(client, t, i)) failed = true;
        latencies[static_cast<std::size_t>(t)].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - before).count());
      }
    });
  for (std::thread& t : threads) t.join();
  // Taken after the joins: requests begun just before the end still finish and count, and the rate
  // is divided by the time they really took.
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  if (failed) std::fprintf(stderr, "some requests failed\n");
  return {static_cast<double>(all.size()) / elapsed, engine::Percentile(all, 0.5), engine::Percentile(all, 0.99),
          static_cast<std::int64_t>(all.size())};
}

// The result must be tested before it is dereferenced, as it holds no response when the connection
// failed. The body is matched as text, with no space after the colon.
bool Ok(const httplib::Result& r) { return r && r->status == 200 && r->body.find("\"success\":true") != std::string::npos; }

// Takes a copy, so sorting leaves the caller's column in run order. Three values give index 1, the
// middle one; four give index 2, the upper of the middle two.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{"server_bench: load on tornel-server over loopback"};
  app.add_option("--backend", o.backend)->check(CLI::IsMember({"sqlite", "postgres"}))->capture_default_str();
  app.add_option("--players", o.players, "players stored before the runs")->capture_default_str();
  app.add_option("--seconds", o.seconds, "most seconds of one phase")->capture_default_str();
  app.add_option("--count", o.count, "most requests of one phase")->capture_default_str();
  app.add_option("--clients", o.clients, "client threads")->capture_default_str();
  app.add_option("--runs", o.runs)->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  // Declared before the server process, so it is destroyed after it and the database outlives its
  // user.
  std::unique_ptr<PostgresCluster> cluster;
  // The process id keeps the folders of benchmarks running side by side apart.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tornel-server-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  tornel_server::StorageOptions storage{(dir / "bench.db").string(), "", 1};
  if (o.backend == "postgres") {
    cluster = std::make_unique<PostgresCluster>(/*durable=*/true);
    storage.postgres = cluster->CreateDatabase("bench");
  }
  const auto seedStart = Clock::now();
  // The Storage is a temporary, gone at the end of this statement, so the seeding has let go of
  // the database before the server process opens it.
  tornel_server::Storage(storage).SeedPlayers(o.players, tornel_server::Config::kShippedLevelsPay);
  std::printf("%s: %lld players seeded in %.1f s\n", o.backend.c_str(), static_cast<long long>(o.players),
              std::chrono::duration<double>(Clock::now() - seedStart).count());

  std::vector<std::string> args{"--rate", "0", "--threads", std::to_string(o.clients)};
  if (storage.postgres.empty()) args.insert(args.end(), {"--database", storage.sqlitePath});
  else args.insert(args.end(), {"--postgres", storage.postgres});
  ServerProcess server(args);
  const httplib::Headers score{{"Cookie", SessionCookieHeader(kDefaultScoreSession)}};
  const httplib::Headers board{{"Cookie", SessionCookieHeader(kDefaultLeaderboardSession)}};
  const std::int64_t bound = tornel_server::Config::kShippedLevelsPay;

  // Three columns per phase, in the order rate, p50, p99: phase k fills 3k to 3k + 2, so the p99
  // of the page reads (k = 1) is column 5.
  std::vector<double> columns[9];
  for (int run = 0; run < o.runs; ++run) {
    // New players, each with a score anywhere in the range: every upload inserts and
    // moves the counts.
    const Figures uploads = Phase(server.port(), o, [&](httplib::Client& c, int, std::int64_t i) {
      // The run number keeps the names new in later runs, which use the same database and server.
      const std::string device = "bench-" + std::to_string(run) + "-" + std::to_string(i);
      return Ok(c.Post(std::string(kScorePath).c_str(), score,
                       ToWire(RequestData{device, "Not required", "", (i * 7919) % (bound + 1), 0}), "application/json"));
    });
    // Pages 1 to 50, the depth a player scrolls to, with an unknown device.
    const Figures pages = Phase(server.port(), o, [&](httplib::Client& c, int, std::int64_t i) {
      return Ok(c.Post(std::string(kLeaderboardPath).c_str(), board,
                       ToWire(LeaderboardRequest{std::to_string(1 + i % 50), "nobody"}), "application/json"));
    });
    // Own ranks of the players this run added, spread over the whole ranking (page 1 too).
    const Figures ranks = Phase(server.port(), o, [&](httplib::Client& c, int, std::int64_t i) {
      // The remainder stays below the uploads' done count, so it names a device this run has sent:
      // with 1,000 uploads, i = 1 gives 7919 % 1000 = 919.
      const std::string device = "bench-" + std::to_string(run) + "-" + std::to_string(i * 7919 % uploads.done);
      return Ok(c.Post(std::string(kLeaderboardPath).c_str(), board, ToWire(LeaderboardRequest{"1", device}),
                       "application/json"));
    });
    std::printf("run %d: uploads %.0f/s p50 %.2f p99 %.2f ms | pages %.0f/s p50 %.2f p99 %.2f ms | own rank %.0f/s p50 %.2f p99 %.2f ms\n",
                run + 1, uploads.perSecond, uploads.p50, uploads.p99, pages.perSecond, pages.p50, pages.p99,
                ranks.perSecond, ranks.p50, ranks.p99);
    const Figures* f[] = {&uploads, &pages, &ranks};
    for (int k = 0; k < 3; ++k) {
      columns[3 * k].push_back(f[k]->perSecond);
      columns[3 * k + 1].push_back(f[k]->p50);
      columns[3 * k + 2].push_back(f[k]->p99);
    }
  }
  std::printf("median of %d (%s, %lld players, %d clients): uploads %.0f/s p50 %.2f p99 %.2f ms | pages %.0f/s p50 %.2f "
              "p99 %.2f ms | own rank %.0f/s p50 %.2f p99 %.2f ms\n",
              o.runs, o.backend.c_str(), static_cast<long long>(o.players), o.clients, Median(columns[0]),
              Median(columns[1]), Median(columns[2]), Median(columns[3]), Median(columns[4]), Median(columns[5]),
              Median(columns[6]), Median(columns[7]), Median(columns[8]));
  // With an error code, a failed removal does not throw after the results are printed.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
