// The answers a browser needs to let the web game's page, on another origin, read the
// server's answers: for the configured origin only, on the preflight and on the calls.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "server/ServerFixture.h"

namespace {

constexpr const char* kGame = "https://play.tornel.test";

struct Case {
  const char* name;
  const char* corsOrigin;  // the server's --cors-origin
  const char* origin;      // the request's Origin header; empty: none
  bool options;            // the preflight, else the health check
  int status;
  const char* allowOrigin;  // the answer's Access-Control-Allow-Origin; empty: none
};

TEST(ServerCors, AnswersTheGamesOriginOnly) {
  const Case cases[] = {
      {"preflight from the game", kGame, kGame, true, 204, kGame},
      {"call from the game", kGame, kGame, false, 200, kGame},
      {"preflight from elsewhere", kGame, "https://other.test", true, 403, ""},
      {"call from elsewhere", kGame, "https://other.test", false, 200, ""},
      {"call from no page", kGame, "", false, 200, ""},
      {"no origin configured", "", kGame, false, 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDatabase database(Backend::Sqlite);
    tornel_server::Config config;
    database.ApplyTo(config);
    config.corsOrigin = c.corsOrigin;
    TestServer server(config);
    httplib::Client client("127.0.0.1", server.port());
    httplib::Headers headers;
    if (*c.origin) headers.emplace("Origin", c.origin);
    if (c.options) {
      headers.emplace("Access-Control-Request-Method", "POST");
      headers.emplace("Access-Control-Request-Headers", "content-type, x-tornel-session");
    }
    const auto r = c.options ? client.Options(server_records::kScorePath.data(), headers)
                             : client.Get("/health", headers);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), c.allowOrigin);
    if (c.options && c.status == 204) {
      EXPECT_NE(r->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
      EXPECT_NE(r->get_header_value("Access-Control-Allow-Headers").find("Content-Type"), std::string::npos);
      EXPECT_NE(r->get_header_value("Access-Control-Allow-Headers").find(server_records::kSessionHeader),
                std::string::npos);
    }
  }
}

}  // namespace
