// The server's behaviour, one table of cases through real HTTP, run on SQLite and on
// PostgreSQL alike.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Secrets.h"
#include "server/ServerFixture.h"

using namespace server_records;
using tornel_server::Config;

namespace {

// Drives the server with a table of steps: each step posts a body with chosen sessions, or looks
// into the storage, and names the exact outcome. Small helpers build the bodies and expected
// answers with the same ToWire functions, while Rows and Kept flatten pages and stored feedback
// into comparable text. Steps of one case share a server and database and so depend on their
// order; each case starts with fresh ones. A separate test covers the request limit, which the
// table's runs switch to other settings. This bound is the largest rise one upload may make,
// counted from 0 for a new device.
constexpr std::int64_t kBound = Config::kShippedLevelsPay;

// FeedbackKept sends no request: it reads the server's storage directly, since the table has no
// call that returns feedback over HTTP.
enum class Call { Upload, Page, Feedback, FeedbackKept };

// The table fills these fields by position, so a new field belongs at the end with a default;
// anywhere else it would shift the values of existing steps.
struct Step {
  Call call;
  std::string body;
  // Not looked at for FeedbackKept, whose steps write 0 here.
  int status = 200;
  // Upload and Feedback: the answer's exact text. Page: Rows() of the answer. FeedbackKept:
  // Kept() of what is stored.
  std::string expect;
  // The default suits uploads and pages alike, because the test translates Score for a page before
  // sending.
  Session session = Session::Score;  // the cookie's; for Page, Score means its own (leaderboard) session
  // None leaves the header out altogether, which differs from sending a wrong one: a good cookie
  // alone passes, but a good cookie with a wrong header gets 401.
  Session header = Session::None;    // the session header's, read as `session` is
};

// The device name is fixed to "Not required", which is why that text stands in most expected page
// rows. An empty `name` lets the server pick one or keep the stored one.
std::string Up(const std::string& device, const std::string& name, std::int64_t score) {
  return ToWire(RequestData{device, "Not required", name, score, 0});
}
// The page number travels as decimal text, not as a JSON number; the table checks that a bare 1 is
// refused.
std::string PageOf(int page, const std::string& device) { return ToWire(LeaderboardRequest{std::to_string(page), device}); }
// The game name is fixed; the step that needs an empty one builds its Feedback itself.
std::string Fb(const std::string& device, const std::string& name, const std::string& text) {
  return ToWire(Feedback{device, name, text, "Tornel"});
}
// `name` is the name the server settled on, not always the one sent: an upload with an empty name
// expects "Player1" here.
std::string Added(const std::string& name) { return ToWire(ResponseData{{name}, "insert", true, "player added"}); }
// Also the answer to an upload that repeats the stored score, since only a lower one is refused.
std::string Stored(const std::string& name) { return ToWire(ResponseData{{name}, "update", true, "score stored"}); }
// Used for refusals of every status in the table, from 200 for a falling score to 413 for a body
// that is too long.
std::string No(const std::string& message) { return ToWire(StatusResponse{false, message}); }
// Sent with status 200, so the body is what shows the refusal. The name in such an upload is
// dropped too: "Mallory" with 40 after 50 leaves Player1 in place.
const std::string kFalls = No("the score is below the stored score");
// The rise counts from the stored score: a device at 100 may go to 100 + kBound, and one point
// more gets this answer.
const std::string kTooFast = No("the score rises more than the levels pay");
// One text for a missing session, a wrong one, another endpoint's, and a cookie and header that
// disagree.
const std::string kSession = No("wrong or missing session");
const std::string kThanks = ToWire(StatusResponse{true, "feedback received"});

// A page as "rank|device_id|device_name|username|score" lines, then "own rank|username|score".
std::string Rows(const std::string& body) {
  LeaderboardResponse page;
  // The prefix keeps a refusal or an unreadable body from passing as rows, and puts the server's
  // own words in the failure message.
  if (!FromWire(body, page) || !page.success) return "not a page: " + body;
  std::string out;
  // device_id is filled only in the asking device's row and empty in the others, so a row reads
  // "2||Not required|Player2|5" for someone else.
  for (const GameEntry& e : page.data.game_list.leaderboard)
    out += std::to_string(e.rank) + "|" + e.device_id + "|" + e.device_name + "|" + e.username + "|" + e.score + "\n";
  // Rank and score are text here, and all three fields are empty for a device without a score,
  // which gives "own ||".
  const DeviceRank& own = page.data.game_list.device_rank;
  return out + "own " + own.rank + "|" + own.username + "|" + own.score;
}

// Each entry ends with a newline, and feedback may hold newlines of its own, so one entry can span
// several lines. Reads at most 10 entries, newest first, more than any case stores.
std::string Kept(tornel_server::Storage& storage) {
  std::string out;
  for (const auto& e : storage.RecentFeedback(10)) out += e.deviceName + "|" + e.feedback + "|" + e.gameName + "\n";
  return out;
}

// `name` goes into the failure trace, so it should state the rule that the steps check.
struct Case {
  const char* name;
  std::vector<Step> steps;
};

// The quote would end a SQL string literal if the text were pasted into a statement. It serves as
// device id, device name, username and feedback, so each of those columns is tried.
const std::string kInjection = "x'); DROP TABLE players; --";
// Double quotes and a backslash also need escaping in JSON, so this text tests the way through the
// wire format as well as the database.
const std::string kQuotes = "\" OR \"1\"=\"1\" -- \\ ; SELECT * FROM feedback";
// Characters of two, three and four bytes in UTF-8, to show that names and feedback come back byte
// for byte.
const std::string kUnicode = "Zoë 🔩 ねじ";

// Must stay below the helper strings: globals of one file are initialised from top to bottom, and
// this table copies them. Limits are tried one past the edge: 129 bytes of device id against 128,
// 65 of username against 64, 4001 of feedback against 4000. Page "1000000" has seven digits and is
// refused, while 999999 is valid and merely empty. The refused bodies are followed by a page and a
// feedback check, which prove that nothing was stored.
const Case kCases[] = {
    {"the first upload is named by the server, later ones keep the name",
     {{Call::Upload, Up("dev-a", "", 10), 200, Added("Player1")},
      {Call::Upload, Up("dev-b", "", 5), 200, Added("Player2")},
      {Call::Upload, Up("dev-a", "", 20), 200, Stored("Player1")},
      {Call::Page, PageOf(1, "dev-a"), 200, "1|dev-a|Not required|Player1|20\n2||Not required|Player2|5\nown 1|Player1|20"}}},
    {"a name sent with the score replaces the stored one; an empty one keeps it",
     {{Call::Upload, Up("dev-a", "", 10), 200, Added("Player1")},
      {Call::Upload, Up("dev-a", kUnicode, 10), 200, Stored(kUnicode)},
      {Call::Upload, Up("dev-a", "", 12), 200, Stored(kUnicode)},
      {Call::Upload, Up("dev-c", "Cleo", 3), 200, Added("Cleo")},
      {Call::Page, PageOf(1, "dev-c"), 200, "1||Not required|" + kUnicode + "|12\n2|dev-c|Not required|Cleo|3\nown 2|Cleo|3"}}},
    {"a falling score is refused and stores nothing",
     {{Call::Upload, Up("dev-a", "", 50), 200, Added("Player1")},
      {Call::Upload, Up("dev-a", "Mallory", 40), 200, kFalls},
      {Call::Upload, Up("dev-a", "", 50), 200, Stored("Player1")},
      {Call::Page, PageOf(1, "dev-a"), 200, "1|dev-a|Not required|Player1|50\nown 1|Player1|50"}}},
    {"no upload rises by more than all the shipped levels pay",
     {{Call::Upload, Up("dev-a", "", kBound + 1), 200, kTooFast},
      {Call::Upload, Up("dev-b", "", kBound), 200, Added("Player1")},
      {Call::Upload, Up("dev-c", "", 100), 200, Added("Player2")},
      {Call::Upload, Up("dev-c", "", 100 + kBound + 1), 200, kTooFast},
      {Call::Page, PageOf(1, "dev-a"), 200,
       "1||Not required|Player1|" + std::to_string(kBound) + "\n2||Not required|Player2|100\nown ||"}}},
    {"ties: who reached the score first is ahead, and an unchanged score keeps its place",
     {{Call::Upload, Up("a", "A", 30), 200, Added("A")},
      {Call::Upload, Up("b", "B", 30), 200, Added("B")},
      {Call::Upload, Up("c", "C", 40), 200, Added("C")},
      {Call::Upload, Up("a", "A", 30), 200, Stored("A")},
      {Call::Page, PageOf(1, "b"), 200, "1||Not required|C|40\n2||Not required|A|30\n3|b|Not required|B|30\nown 3|B|30"},
      {Call::Upload, Up("b", "B", 31), 200, Stored("B")},
      {Call::Upload, Up("a", "A", 31), 200, Stored("A")},
      {Call::Page, PageOf(1, "a"), 200, "1||Not required|C|40\n2||Not required|B|31\n3|a|Not required|A|31\nown 3|A|31"}}},
    {"pages of three, ties across the page ends, and the own rank on every page",
     {{Call::Upload, Up("p1", "P1", 90), 200, Added("P1")},
      {Call::Upload, Up("p2", "P2", 70), 200, Added("P2")},
      {Call::Upload, Up("p3", "P3", 70), 200, Added("P3")},
      {Call::Upload, Up("p4", "P4", 70), 200, Added("P4")},
      {Call::Upload, Up("p5", "P5", 70), 200, Added("P5")},
      {Call::Upload, Up("p6", "P6", 20), 200, Added("P6")},
      {Call::Upload, Up("p7", "P7", 0), 200, Added("P7")},
      {Call::Page, PageOf(1, "p5"), 200, "1||Not required|P1|90\n2||Not required|P2|70\n3||Not required|P3|70\nown 5|P5|70"},
      {Call::Page, PageOf(2, "p5"), 200, "4||Not required|P4|70\n5|p5|Not required|P5|70\n6||Not required|P6|20\nown 5|P5|70"},
      {Call::Page, PageOf(3, "p7"), 200, "7|p7|Not required|P7|0\nown 7|P7|0"},
      {Call::Page, PageOf(4, "p7"), 200, "own 7|P7|0"},
      {Call::Page, PageOf(999999, "nobody"), 200, "own ||"}}},
    {"each endpoint wants its own session, compared whole",
     {{Call::Upload, Up("dev-a", "", 10), 401, kSession, Session::Wrong},
      {Call::Upload, Up("dev-a", "", 10), 401, kSession, Session::None},
      {Call::Upload, Up("dev-a", "", 10), 401, kSession, Session::Leaderboard},
      {Call::Page, PageOf(1, "dev-a"), 401, kSession, Session::Wrong},
      {Call::Page, PageOf(1, "dev-a"), 401, kSession, Session::None},
      {Call::Page, PageOf(1, "dev-a"), 200, "own ||"}}},
    {"the session header stands for the cookie; sent with it, the two must agree",
     {{Call::Upload, Up("dev-a", "", 10), 200, Added("Player1"), Session::None, Session::Score},
      {Call::Upload, Up("dev-a", "", 11), 401, kSession, Session::None, Session::Wrong},
      {Call::Upload, Up("dev-a", "", 11), 401, kSession, Session::None, Session::Leaderboard},
      {Call::Upload, Up("dev-a", "", 11), 401, kSession, Session::Score, Session::Wrong},
      {Call::Upload, Up("dev-a", "", 11), 401, kSession, Session::Wrong, Session::Score},
      {Call::Upload, Up("dev-a", "", 11), 401, kSession, Session::None, Session::None},
      {Call::Upload, Up("dev-a", "", 12), 200, Stored("Player1"), Session::Score, Session::Score},
      {Call::Page, PageOf(1, "dev-a"), 200, "1|dev-a|Not required|Player1|12\nown 1|Player1|12", Session::None,
       Session::Score},
      {Call::Page, PageOf(1, "dev-a"), 401, kSession, Session::None, Session::Wrong},
      {Call::Page, PageOf(1, "dev-a"), 401, kSession, Session::Score, Session::Wrong},
      {Call::Page, PageOf(1, "dev-a"), 401, kSession, Session::Wrong, Session::Score},
      {Call::Page, PageOf(1, "dev-a"), 401, kSession, Session::None, Session::None}}},
    {"bodies of the wrong shape are refused and store nothing",
     {{Call::Upload, R"({"device_id":"d","device_name":"n","username":"","score":"10","level":0})", 400,
       No("\"score\" must be a whole number")},
      {Call::Upload, R"({"device_id":"d","device_name":"n","username":"","score":1.5,"level":0})", 400,
       No("\"score\" must be a whole number")},
      {Call::Upload, R"({"device_id":"d","device_name":"n","username":"","score":-1,"level":0})", 400,
       No("\"score\" must be from 0 to 2147483647")},
      {Call::Upload, R"({"device_id":"d","device_name":"n","username":"","score":10})", 400,
       No("\"level\" must be a whole number")},
      {Call::Upload, R"({"device_id":7,"device_name":"n","username":"","score":10,"level":0})", 400,
       No("\"device_id\" must be a string")},
      {Call::Upload, R"({"device_id":"","device_name":"n","username":"","score":10,"level":0})", 400,
       No("\"device_id\" is empty")},
      {Call::Upload, Up(std::string(129, 'd'), "", 10), 400, No("\"device_id\" is over 128 bytes")},
      {Call::Upload, Up("d", std::string(65, 'u'), 10), 400, No("\"username\" is over 64 bytes")},
      {Call::Upload, Up("d", std::string("a\0b", 3), 10), 400, No("\"username\" holds a NUL character")},
      {Call::Upload, "{\"device_id\":\"d\xff\",\"device_name\":\"n\",\"username\":\"\",\"score\":1,\"level\":0}", 400,
       No("the body is not valid UTF-8")},
      {Call::Upload, R"({"device_id":"d\ud800","device_name":"n","username":"","score":1,"level":0})", 400,
       No("the body is not valid UTF-8")},
      {Call::Upload, R"({"device_id":"d", )", 400, No("the body is not JSON")},
      {Call::Upload, R"(["d",1])", 400, No("the body is not a JSON object")},
      {Call::Upload, Up("d", std::string(8200, 'u'), 10), 413, No("the body is over 8192 bytes")},
      {Call::Page, R"({"page_number":1,"device_id":"d"})", 400, No("\"page_number\" must be a string")},
      {Call::Page, R"({"page_number":"0","device_id":"d"})", 400, No("\"page_number\" must be decimal text from 1")},
      {Call::Page, R"({"page_number":"01","device_id":"d"})", 400, No("\"page_number\" must be decimal text from 1")},
      {Call::Page, R"({"page_number":"1.5","device_id":"d"})", 400, No("\"page_number\" must be decimal text from 1")},
      {Call::Page, R"({"page_number":"1000000","device_id":"d"})", 400, No("\"page_number\" is over 6 bytes")},
      {Call::Feedback, R"({"device_id":"d","device_name":"n","feedback":["x"],"game_name":"Tornel"})", 400,
       No("\"feedback\" must be a string")},
      {Call::Feedback, Fb("d", "n", std::string(4001, 'f')), 400, No("\"feedback\" is over 4000 bytes")},
      {Call::Page, PageOf(1, "d"), 200, "own ||"},
      {Call::FeedbackKept, "", 0, ""}}},
    {"text that looks like SQL is stored and read back as it was sent",
     {{Call::Upload, ToWire(RequestData{kInjection, kQuotes, kInjection, 7, 0}), 200, Added(kInjection)},
      {Call::Upload, ToWire(RequestData{kQuotes, kInjection, kQuotes, 9, 0}), 200, Added(kQuotes)},
      {Call::Upload, ToWire(RequestData{"' OR 1=1 --", "", "", 8, 0}), 200, Added("Player3")},
      {Call::Page, PageOf(1, kInjection), 200,
       "1||" + kInjection + "|" + kQuotes + "|9\n2|||Player3|8\n3|" + kInjection + "|" + kQuotes + "|" + kInjection +
           "|7\nown 3|" + kInjection + "|7"},
      {Call::Page, PageOf(1, "' OR 1=1 --"), 200,
       "1||" + kInjection + "|" + kQuotes + "|9\n2|' OR 1=1 --||Player3|8\n3||" + kQuotes + "|" + kInjection +
           "|7\nown 2|Player3|8"},
      {Call::Feedback, Fb(kInjection, kQuotes, kInjection + "\n" + kUnicode), 200, kThanks, Session::None},
      {Call::FeedbackKept, "", 0, kQuotes + "|" + kInjection + "\n" + kUnicode + "|Tornel\n"}}},
    {"feedback is kept, newest first, with or without a cookie",
     {{Call::Feedback, Fb("d1", "Desk", "Too hard"), 200, kThanks, Session::None},
      {Call::Feedback, Fb("d2", "Phone", ""), 200, kThanks, Session::Wrong},
      {Call::Feedback, ToWire(Feedback{"d3", "Tab", "Write Your Feedback!", ""}), 200, kThanks, Session::None},
      {Call::FeedbackKept, "", 0, "Tab|Write Your Feedback!|\nPhone||Tornel\nDesk|Too hard|Tornel\n"}}},
};

class ServerCases : public testing::TestWithParam<Backend> {};

// Uses EXPECT throughout, so a failed step does not stop the later ones; after a failure, read the
// first one, since the rest may only follow from it.
TEST_P(ServerCases, AnswerEachStep) {
  if (!TestDatabase::Available(GetParam())) GTEST_SKIP() << "PostgreSQL is not installed: run scripts/setup";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Declared ahead of the server, so that the server stops before its database folder is
    // removed.
    TestDatabase database(GetParam());
    Config config;
    database.ApplyTo(config);
    // Small enough for a few players to fill several pages: seven players give pages of 3, 3 and
    // 1, and page 4 has no rows but still the own rank.
    config.pageSize = 3;
    config.ratePerSecond = 0;  // every call comes from 127.0.0.1
    TestServer server(config);
    int n = 0;
    for (const Step& s : c.steps) {
      // Counts from 1, so "step 3" in a failure is the third entry of the case.
      SCOPED_TRACE("step " + std::to_string(++n));
      // Works because the server runs in this process and shares its Storage object with the test.
      if (s.call == Call::FeedbackKept) {
        EXPECT_EQ(Kept(server.storage()), s.expect);
        continue;
      }
      // The last branch can only mean Feedback, as FeedbackKept has already left the loop body.
      const std::string path(s.call == Call::Upload ? kScorePath : s.call == Call::Page ? kLeaderboardPath : kFeedbackPath);
      // Only Score on a page is translated. Session::Leaderboard on an upload stays as it is and
      // so acts as the other endpoint's session, which must be refused.
      const auto own = [&](Session sent) {
        return s.call == Call::Page && sent == Session::Score ? Session::Leaderboard : sent;
      };
      // Cookie and header are translated alike; otherwise a page step giving Score for both would
      // send two sessions that disagree.
      const Reply r = server.Post(path, s.body, own(s.session), own(s.header));
      EXPECT_EQ(r.status, s.status);
      // Only an accepted page is flattened. A refused one is compared as raw text, like the
      // answers of the other calls.
      if (s.call == Call::Page && r.status == 200) EXPECT_EQ(Rows(r.body), s.expect);
      else EXPECT_EQ(r.body, s.expect);
    }
  }
}

// More than the burst from one address in a moment is refused with 429, and the refused
// upload stores nothing.
TEST_P(ServerCases, RefuseTooManyRequestsFromOneAddress) {
  // The skip returns from the test before a cluster is started, which would throw without
  // PostgreSQL.
  if (!TestDatabase::Available(GetParam())) GTEST_SKIP() << "PostgreSQL is not installed: run scripts/setup";
  TestDatabase database(GetParam());
  Config config;
  database.ApplyTo(config);
  config.ratePerSecond = 0.001;  // no token comes back within the test
  // Exactly the number of uploads in the loop below, so the fourth request is the first one over.
  config.rateBurst = 3;
  TestServer server(config);
  // The scores 0, 1, 2 never fall, so each upload is acceptable and 2 is the score left in the
  // storage.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(server.Post(std::string(kScorePath), Up("d", "", i), Session::Score).status, 200);
  // A rise from 2 to 5 with the right session would be stored at any other time, so the limit
  // alone can cause this refusal.
  const Reply refused = server.Post(std::string(kScorePath), Up("d", "", 5), Session::Score);
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.body, No("too many requests"));
  // Feedback needs no session, so this 429 shows that the uploads used up the allowance for
  // another endpoint too.
  EXPECT_EQ(server.Post(std::string(kFeedbackPath), Fb("d", "", "x"), Session::None).status, 429);
  // The storage knows a device by the hash of its id. HTTP calls send the plain id, but a direct
  // read must hash it first or it finds no own entry.
  const tornel_server::Page page = server.storage().ReadPage(1, 10, tornel_server::HashHex("d"));
  // ASSERT rather than EXPECT: the next line dereferences the optional, which must not happen when
  // it is empty.
  ASSERT_TRUE(page.own.has_value());
  // The third upload's score; a 5 would mean that the refused one was stored.
  EXPECT_EQ(page.own->score, 2);
  EXPECT_TRUE(server.storage().RecentFeedback(10).empty());
}

// Both tests above run once per backend, and BackendName ends their names in "Sqlite" or
// "Postgres".
INSTANTIATE_TEST_SUITE_P(Backends, ServerCases, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
