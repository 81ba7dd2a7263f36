// What the game puts on the wire to its servers, read by a loopback server that keeps each
// request: the method, the path, the headers and the body, byte for byte.

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "online/GameServerRun.h"
#include "online/LoopbackServer.h"

namespace {

struct Seen {
  std::string path, contentType, cookie, body;
  bool hasCookie = false;
};

class WireTest : public GameServerTest {
 protected:
  WireTest() {
    // Both paths share one handler, and the recorded path tells the requests apart later.
    for (std::string_view path : {server_records::kScorePath, server_records::kLeaderboardPath}) {
      wire.routes.Post(std::string(path), [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard<std::mutex> lock(mutex);
        // The fields are copied out because the request object belongs to the server and ends with
        // the handler.
        seen.push_back({request.path, request.get_header_value("Content-Type"), request.get_header_value("Cookie"),
                        request.body, request.has_header("Cookie")});
        response.set_content(R"({"success":true})", "application/json");
      });
    }
    // The routes must be in place before the server runs, and the port in Url() is known only
    // after it has started.
    wire.Start();
    Start({}, wire.Url(""));
  }
  // Returns a copy taken under the lock, so the test can look through it while a server thread may
  // still be adding to `seen`.
  std::vector<Seen> Requests() {
    std::lock_guard<std::mutex> lock(mutex);
    return seen;
  }

  LoopbackServer wire;
  std::mutex mutex;
  std::vector<Seen> seen;
};

TEST_F(WireTest, TheUploadAndThePageAreTheRecordsWithTheirSessionCookies) {
  GeneralDataManager::TotalScrew(1234);
  StartServices();
  LeaderboardManager& board = BuildPage();
  ASSERT_TRUE(RunUntil([&] { return Requests().size() >= 2; }));
  const std::string device = DeviceId();
  std::vector<Seen> requests = Requests();
  // The upload and the page request may arrive in either order, so the upload is moved to the
  // front.
  if (requests[0].path != server_records::kScorePath) std::swap(requests[0], requests[1]);

  const Seen& upload = requests[0];
  EXPECT_EQ(upload.path, "/api/NutTwistAdd.php");
  EXPECT_EQ(upload.contentType, "application/json");
  EXPECT_EQ(upload.cookie, "PHPSESSID=7f3a9c2e5b8d4f1a6e0c3b9d2a7f5e81");
  // Compared as text, so key order, spacing and number form all count: the score is a bare 1234,
  // while the page number below is the string "1".
  EXPECT_EQ(upload.body, R"({"device_id":")" + device + R"(","device_name":"Not required","username":"","score":1234,"level":0})");

  const Seen& page = requests[1];
  EXPECT_EQ(page.path, "/api/Leadarboard.php");
  EXPECT_EQ(page.contentType, "application/json");
  EXPECT_EQ(page.cookie, "PHPSESSID=c41e8b7a2f9d3c6e0b5a8f1d4e7c2b93");
  EXPECT_EQ(page.body, R"({"page_number":"1","device_id":")" + device + R"("})");
  EXPECT_EQ(board.deviceId, device);
}

}  // namespace
