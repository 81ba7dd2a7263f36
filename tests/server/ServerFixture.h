#pragma once
// The game server started by the test: in this process on a loopback port, over a fresh
// SQLite file or a fresh database of a throw-away PostgreSQL cluster, and plain HTTP calls
// to it as the game makes them.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Config.h"
#include "HttpServer.h"
#include "Service.h"
#include "Storage.h"
#include "server/PostgresCluster.h"

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// One database for one test: a file in a temporary folder, or a database of a cluster
// that lives as long as the test program.
class TestDatabase {
 public:
  explicit TestDatabase(Backend backend) {
    static int serial = 0;
    const std::string name = "case" + std::to_string(++serial);
    if (backend == Backend::Postgres) {
      conninfo_ = Cluster().CreateDatabase(name);
    } else {
      dir_ = std::filesystem::temp_directory_path() / ("tornel-server-test-" + std::to_string(getpid()) + "-" + name);
      std::filesystem::create_directories(dir_);
    }
  }
  ~TestDatabase() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  void ApplyTo(tornel_server::Config& c) const {
    c.postgres = conninfo_;
    c.database = (dir_ / "tornel-server.db").string();
  }

  // Skips the test, saying why, when PostgreSQL is not installed.
  static bool Available(Backend backend) { return backend == Backend::Sqlite || !PostgresCluster::BinDir().empty(); }

 private:
  static PostgresCluster& Cluster() {
    static PostgresCluster cluster;
    return cluster;
  }
  std::filesystem::path dir_;
  std::string conninfo_;
};

struct Reply {
  int status = 0;
  std::string body;
};

enum class Session { Score, Leaderboard, Wrong, None };

class TestServer {
 public:
  explicit TestServer(tornel_server::Config config) : config_(std::move(config)) {
    config_.port = 0;
    storage_ = std::make_unique<tornel_server::Storage>(
        tornel_server::StorageOptions{config_.database, config_.postgres, config_.threads});
    service_ = std::make_unique<tornel_server::Service>(*storage_, config_);
    http_ = std::make_unique<tornel_server::HttpServer>(*service_, config_);
    port_ = http_->Bind(0);
    thread_ = std::thread([this] { http_->Serve(); });
    while (!http_->Running()) std::this_thread::yield();
  }
  ~TestServer() {
    http_->Stop();
    thread_.join();
  }

  // POST with `cookie`'s session in the "Cookie" header and `header`'s in the session header.
  Reply Post(const std::string& path, const std::string& body, Session cookie, Session header = Session::None) const {
    httplib::Client client("127.0.0.1", port_);
    httplib::Headers headers;
    if (cookie != Session::None) headers.emplace("Cookie", server_records::SessionCookieHeader(Value(cookie)));
    if (header != Session::None) headers.emplace(std::string(server_records::kSessionHeader), Value(header));
    const auto r = client.Post(path.c_str(), headers, body, "application/json");
    return r ? Reply{r->status, r->body} : Reply{};
  }

  tornel_server::Storage& storage() { return *storage_; }
  int port() const { return port_; }

 private:
  std::string Value(Session session) const {
    return session == Session::Score         ? config_.scoreSession
           : session == Session::Leaderboard ? config_.leaderboardSession
                                             : "00000000000000000000000000000000";
  }

  tornel_server::Config config_;
  std::unique_ptr<tornel_server::Storage> storage_;
  std::unique_ptr<tornel_server::Service> service_;
  std::unique_ptr<tornel_server::HttpServer> http_;
  std::thread thread_;
  int port_ = 0;
};
