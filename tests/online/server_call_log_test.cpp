// A failed call is logged by what went wrong: no answer (offline, no server set up) is
// information, so a game played offline logs no error; a server's refusal is an error.

#include <gtest/gtest.h>

#include "online/ServerCall.h"
#include "platform/LogCapture.h"
#include "platform/net/HttpClient.h"

namespace {

TEST(ServerCallLog, NoAnswerIsInformationARefusalIsAnError) {
  struct Case {
    int status;
    const char* error;
    const char* line;
  };
  const Case cases[] = {
      {0, "Couldn't connect to server", "info POST failed: Couldn't connect to server\n"},
      {0, "Timeout was reached", "info POST failed: Timeout was reached\n"},
      {403, "", "error POST failed: HTTP 403\n"},
      {500, "", "error POST failed: HTTP 500\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    engine::HttpResponse response;
    response.status = c.status;
    response.error = c.error;
    LogCapture log;
    server_call::LogFailure("POST failed: ", response);
    EXPECT_EQ(log.text(), c.line);
  }
}

}  // namespace
