// The PostgreSQL side of Connection over libpq: every statement prepared once per
// connection, values sent as text parameters, never spliced into SQL.

#include <libpq-fe.h>

#include <array>
#include <memory>
#include <string>

#include "Database.h"

namespace tornel_server {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

class PostgresConnection final : public Connection {
 public:
  explicit PostgresConnection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
    // The message names host and database, never the password.
    if (PQstatus(conn_) != CONNECTION_OK) Fail("connect");
    Exec("SET client_min_messages = warning");
    // Every statement is prepared once and its plan holds for any values: planning each
    // call anew (the default for a statement's first runs) costs more than running it.
    Exec("SET plan_cache_mode = force_generic_plan");
  }
  ~PostgresConnection() override { PQfinish(conn_); }

  void Begin(Flush flush) override {
    Exec(flush == Flush::Wait ? "BEGIN" : "BEGIN; SET LOCAL synchronous_commit = off");
  }
  void Commit() override { Exec("COMMIT"); }
  void Rollback() override { Exec("ROLLBACK"); }

  std::vector<Row> Run(Statement statement, const std::vector<Value>& params) override {
    const std::string& name = Prepared(statement);
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const Value& v : params)
      texts.push_back(std::holds_alternative<std::int64_t>(v) ? std::to_string(std::get<std::int64_t>(v))
                                                              : std::get<std::string>(v));
    std::vector<const char*> values;
    for (const std::string& t : texts) values.push_back(t.c_str());
    Result r(PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0),
             &PQclear);
    const ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) Fail(name, r.get());
    std::vector<Row> rows(static_cast<std::size_t>(PQntuples(r.get())));
    const int columns = PQnfields(r.get());
    for (int i = 0; i < PQntuples(r.get()); ++i)
      for (int c = 0; c < columns; ++c)
        rows[static_cast<std::size_t>(i)].cells.emplace_back(PQgetvalue(r.get(), i, c),
                                                             static_cast<std::size_t>(PQgetlength(r.get(), i, c)));
    return rows;
  }

  void Migrate() override {
    // One process migrates at a time; the others wait here and then find nothing to do.
    Exec("SELECT pg_advisory_lock(7411)");
    try {
      Exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)");
      for (const Migration& m : Migrations(Dialect::Postgres)) {
        Result r(PQexec(conn_, ("SELECT 1 FROM schema_migrations WHERE version = " + std::to_string(m.version)).c_str()),
                 &PQclear);
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) Fail("migration check", r.get());
        if (PQntuples(r.get()) > 0) continue;
        Exec("BEGIN");
        Exec(std::string(m.sql));
        Exec("INSERT INTO schema_migrations (version, applied_at) VALUES (" + std::to_string(m.version) +
             ", now()::text)");
        Exec("COMMIT");
      }
    } catch (const DatabaseError&) {
      PQclear(PQexec(conn_, "ROLLBACK"));
      PQclear(PQexec(conn_, "SELECT pg_advisory_unlock(7411)"));
      throw;
    }
    Exec("SELECT pg_advisory_unlock(7411)");
  }

 private:
  const std::string& Prepared(Statement statement) {
    std::string& name = names_[static_cast<std::size_t>(statement)];
    if (name.empty()) {
      const std::string candidate = "s" + std::to_string(static_cast<int>(statement));
      const std::string sql = NumberParameters(Sql(statement, Dialect::Postgres));
      Result r(PQprepare(conn_, candidate.c_str(), sql.c_str(), 0, nullptr), &PQclear);
      if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) Fail("prepare " + sql, r.get());
      name = candidate;
    }
    return name;
  }

  // Fixed texts only: nothing from a request is ever part of one.
  void Exec(const std::string& sql) {
    Result r(PQexec(conn_, sql.c_str()), &PQclear);
    const ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(sql, r.get());
  }

  [[noreturn]] void Fail(const std::string& what, const PGresult* r = nullptr) {
    const char* message = r ? PQresultErrorMessage(r) : PQerrorMessage(conn_);
    throw DatabaseError("PostgreSQL " + what + ": " + (message ? message : "unknown"));
  }

  PGconn* conn_;
  std::array<std::string, kStatementCount> names_;
};

}  // namespace

std::unique_ptr<Connection> OpenPostgres(const std::string& conninfo) {
  return std::make_unique<PostgresConnection>(conninfo);
}

}  // namespace tornel_server
