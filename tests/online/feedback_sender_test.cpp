// The feedback the rate-us screen keeps in the outbox, sent to the real feedback server:
// the request's form, every text once and oldest first, and a text kept through a failed
// send until a later one lands.

#include "online/FeedbackSender.h"

#include <gtest/gtest.h>

#include <mutex>

#include "online/GameServerRun.h"
#include "online/LoopbackServer.h"
#include "platform/LogCapture.h"
#include "state/FeedbackOutbox.h"

namespace {

// The constructor starts the server but not the services, so a test can fill the outbox first, or
// call Start() again with another address, before the sender looks.
class FeedbackSenderTest : public GameServerTest {
 protected:
  FeedbackSenderTest() { Start(); }
  FeedbackSender& Sender() { return *FeedbackSender::Inst(); }
};

TEST_F(FeedbackSenderTest, EachTextGoesOnceOldestFirstAndLeavesTheOutbox) {
  // Both texts wait before the services start, so the order of sending is the sender's own choice.
  // The second has quotes, a non-ASCII letter and SQL to show that the text comes through JSON and
  // the server's store unchanged.
  ASSERT_EQ(FeedbackOutbox::Add("Too hard after level 40"), FeedbackOutbox::Added::Kept);
  ASSERT_EQ(FeedbackOutbox::Add("Zoë says: more \"boxes\"; DROP TABLE feedback;--"), FeedbackOutbox::Added::Kept);
  StartServices();
  ASSERT_TRUE(RunUntil([&] { return Sender().sent() == 2; }));
  EXPECT_TRUE(FeedbackOutbox::Pending().empty());
  const std::vector<nlohmann::json> kept = KeptFeedback();
  ASSERT_EQ(kept.size(), 2u);
  // KeptFeedback() lists the newest first, so finding the text added second at index 0 proves that
  // the older one was sent before it.
  EXPECT_EQ(kept[0]["feedback"], "Zoë says: more \"boxes\"; DROP TABLE feedback;--") << "newest first";
  EXPECT_EQ(kept[1]["feedback"], "Too hard after level 40");
  EXPECT_EQ(kept[1]["game_name"], "Tornel");
  EXPECT_EQ(kept[1]["device_name"], engine::DeviceIdentity::Find()->deviceName());

  // A text kept later goes out while the sender looks on.
  ASSERT_EQ(FeedbackOutbox::Add("One more"), FeedbackOutbox::Added::Kept);
  ASSERT_TRUE(RunUntil([&] { return Sender().sent() == 3; }, 10000));
  EXPECT_EQ(KeptFeedback().size(), 3u);
}

TEST_F(FeedbackSenderTest, ATextStaysThroughAFailedSendAndGoesWithALaterOne) {
  const std::string nowhere = UnreachableUrl();
  Start({}, nowhere.substr(0, nowhere.rfind('/')));
  ASSERT_EQ(FeedbackOutbox::Add("Kept while offline"), FeedbackOutbox::Added::Kept);
  LogCapture log;
  StartServices();
  // An unreachable server is an offline player, information rather than an error.
  ASSERT_TRUE(RunUntil([&] { return log.text().find("info Error: ") != std::string::npos; })) << log.text();
  // A failed send must leave the record in the outbox, or the player's text would be lost.
  ASSERT_EQ(FeedbackOutbox::Pending().size(), 1u);

  // The next run finds it still waiting, and the server there.
  Start();
  // Nothing is added again here: the text sent by this run can only be the one left in the outbox
  // by the failed one.
  StartServices();
  ASSERT_TRUE(RunUntil([&] { return Sender().sent() == 1; }));
  EXPECT_TRUE(FeedbackOutbox::Pending().empty());
  ASSERT_EQ(KeptFeedback().size(), 1u);
  EXPECT_EQ(KeptFeedback()[0]["feedback"], "Kept while offline");
}

TEST_F(FeedbackSenderTest, TheServerKeepsATextSentAgainUnderItsIdentifierOnce) {
  const auto post = [&](const httplib::Headers& headers, const std::string& text) {
    httplib::Client client("127.0.0.1", server.port());
    const auto answer = client.Post(std::string(server_records::kFeedbackPath).c_str(), headers,
                                    server_records::ToWire(server_records::Feedback{"d", "Desk", text, "Tornel"}),
                                    "application/json");
    // 0 stands for no answer at all, which matches neither the 200 nor the 400 expected below.
    return answer ? answer->status : 0;
  };
  const std::string header(server_records::kFeedbackIdHeader);
  // An accepted identifier is 32 lowercase hex digits. The same digits with capital letters are
  // refused further down.
  const httplib::Headers once{{header, "0123456789abcdef0123456789abcdef"}};
  EXPECT_EQ(post(once, "first"), 200);
  EXPECT_EQ(post(once, "first"), 200) << "the answer lost, sent again";
  // Without an identifier the server cannot tell a repeat from a new text, so it keeps both.
  EXPECT_EQ(post({}, "no identifier"), 200);
  EXPECT_EQ(post({}, "no identifier"), 200);
  EXPECT_EQ(post({{header, "not hex"}}, "refused"), 400);
  EXPECT_EQ(post({{header, "0123456789ABCDEF0123456789ABCDEF"}}, "refused"), 400);
  const std::vector<nlohmann::json> kept = KeptFeedback();
  // Six posts leave three records: one for the repeated identifier, two without any, none for the
  // two refused. Newest first puts "first" at index 2.
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[2]["feedback"], "first");
}

// The request as the feedback server gets it: its own host, no cookie, the record's
// identifier beside the Feedback body.
TEST_F(FeedbackSenderTest, TheRequestIsTheFeedbackRecordWithItsIdentifierAndNoCookie) {
  LoopbackServer host;
  std::mutex mutex;
  std::string path, body, contentType, id;
  // Starts as true so that the check for no cookie passes only if the handler ran and found none.
  bool cookie = true;
  host.routes.Post(std::string(server_records::kFeedbackPath), [&](const httplib::Request& r, httplib::Response& res) {
    // The handler runs on a server thread while the test body waits on its own, so the captured
    // strings are written and read under this mutex.
    std::lock_guard<std::mutex> lock(mutex);
    path = r.path;
    body = r.body;
    contentType = r.get_header_value("Content-Type");
    id = r.get_header_value(std::string(server_records::kFeedbackIdHeader));
    cookie = r.has_header("Cookie");
    res.set_content(R"({"success":true,"message":"feedback received"})", "application/json");
  });
  host.Start();
  // An empty path gives the bare address, and the port in it is known only after host.Start().
  Start({}, host.Url(""));
  ASSERT_EQ(FeedbackOutbox::Add("Write Your Feedback!"), FeedbackOutbox::Added::Kept);
  // Read before the services start, because the record leaves the outbox once it is sent.
  const std::string recordId = FeedbackOutbox::Next()->id;
  StartServices();
  ASSERT_TRUE(RunUntil([&] { return Sender().sent() == 1; }));
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(path, "/api/Feedback_Game.php");
  EXPECT_EQ(contentType, "application/json");
  EXPECT_FALSE(cookie);
  EXPECT_EQ(id, recordId);
  const engine::DeviceIdentity& device = *engine::DeviceIdentity::Find();
  EXPECT_EQ(body, server_records::ToWire(server_records::Feedback{device.deviceUniqueIdentifier(), device.deviceName(),
                                                                  "Write Your Feedback!", "Tornel"}));
  // rfind from position 0 can match only at the very start, so this pins the first key by a
  // literal and not through ToWire(), which built the expected body above.
  EXPECT_EQ(body.rfind(R"({"device_id":)", 0), 0u);
}

}  // namespace
