#pragma once
// A throw-away PostgreSQL cluster for a test: initdb and pg_ctl from Debian's packages in a
// temporary folder, reached over a Unix socket in that folder only. PostgreSQL refuses to
// run as root, so under root the cluster runs as the unprivileged user "nobody".

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

class PostgresCluster {
 public:
  // The folder of initdb and pg_ctl, or empty when PostgreSQL is not installed.
  static std::string BinDir() {
    std::string best;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
      const auto bin = entry.path() / "bin";
      if (std::filesystem::exists(bin / "initdb") && bin.string() > best) best = bin.string();
    }
    return best;
  }

  // Starts the cluster; `durable` false turns fsync off, which a test's data never needs.
  explicit PostgresCluster(bool durable = false) : bin_(BinDir()) {
    if (bin_.empty()) throw std::runtime_error("PostgreSQL is not installed (scripts/setup installs it)");
    char pattern[] = "/tmp/tornel-pg-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    std::string as;
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      if (!nobody || chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
        throw std::runtime_error("cannot hand " + dir_ + " to the user nobody");
      as = "runuser -u nobody -- ";
    }
    const std::string data = dir_ + "/data";
    Run(as + bin_ + "/initdb -D " + data + " -U tornel --auth=trust -E UTF8 --no-locale > " + dir_ +
        "/initdb.log 2>&1");
    const std::string options = "-k " + dir_ + " -c listen_addresses= -p 5432 -c max_connections=200" +
                                (durable ? "" : " -c fsync=off -c synchronous_commit=off -c full_page_writes=off");
    Run(as + bin_ + "/pg_ctl -D " + data + " -l " + dir_ + "/server.log -w -o '" + options + "' start > /dev/null");
    started_ = as;
  }
  ~PostgresCluster() {
    if (started_) std::system((*started_ + bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop > /dev/null 2>&1").c_str());
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  std::string Conninfo(const std::string& database = "postgres") const {
    return "host=" + dir_ + " port=5432 user=tornel dbname=" + database;
  }

  // A new empty database named `name` (a fixed name chosen by the test), ready for a server.
  std::string CreateDatabase(const std::string& name) const {
    PGconn* c = PQconnectdb(Conninfo().c_str());
    PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const std::string error = PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    if (!ok) throw std::runtime_error("CREATE DATABASE " + name + ": " + error);
    return Conninfo(name);
  }

 private:
  void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command + " (logs in " + dir_ + ")");
  }

  std::string bin_, dir_;
  std::optional<std::string> started_;
};
