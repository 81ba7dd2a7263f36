/*
 * Checks the JSON text that ToWire makes of each record and what FromWire reads back from it.
 * Written text is compared with exact literals, so key order and compactness count. The round
 * trips compare a second writing with the first, which needs no equality on the records but leans
 * on those literals for the format itself. Hand-made bodies cover what a round trip can't produce:
 * absent keys, wrong kinds and text that is no object. The last tests hold the session constants
 * to their form and to the defaults in engine::Settings.
 */
#include "online/ServerRecords.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Settings.h"

using namespace server_records;

namespace {

// Each record's wire text: keys in the order both sides write them, compact.
TEST(ServerRecords, WriteKeysInWireOrder) {
  struct Case {
    const char* name;
    std::string written;
    const char* wire;
  };
  // A rank is a number in a leaderboard entry (3) but text in device_rank ("17"), and a score is a
  // number in an upload but text in both of these; the literals below pin that difference.
  GameEntry entry{3, "dev-3", "Pixel", "Ana", "120", "0", "", "2026-01-02 03:04:05"};
  LeaderboardResponse page;
  page.success = true;
  page.data.game_list.leaderboard = {entry};
  page.data.game_list.device_rank = {"dev-9", "17", "Bo", "40"};
  const Case cases[] = {
      {"upload", ToWire(RequestData{"dev-1", "Not required", "", 42, 0}),
       R"({"device_id":"dev-1","device_name":"Not required","username":"","score":42,"level":0})"},
      {"upload answer", ToWire(ResponseData{{"Player7"}, "insert", true, "stored"}),
       R"({"data":{"username":"Player7"},"method":"insert","success":true,"message":"stored"})"},
      {"page request", ToWire(LeaderboardRequest{"1", "dev-1"}), R"({"page_number":"1","device_id":"dev-1"})"},
      {"page answer", ToWire(page),
       R"({"data":{"game_list":{"leaderboard":[{"rank":3,"device_id":"dev-3","device_name":"Pixel",)"
       R"("username":"Ana","score":"120","level_no":"0","ipaddress":"","create_at":"2026-01-02 03:04:05"}],)"
       R"("device_rank":{"device_id":"dev-9","rank":"17","username":"Bo","score":"40"}}},"success":true,"message":""})"},
      {"feedback", ToWire(Feedback{"dev-1", "Desk", "Too hard", "Tornel"}),
       R"({"device_id":"dev-1","device_name":"Desk","feedback":"Too hard","game_name":"Tornel"})"},
      {"refusal", ToWire(StatusResponse{false, "no"}), R"({"success":false,"message":"no"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.wire) << c.name;
}

TEST(ServerRecords, ReadBackWhatWasWritten) {
  // The double quote has to be escaped for the text to parse again; the apostrophe and the
  // non-ASCII letters are ordinary content that must come back unchanged.
  const RequestData upload{"d\"ev'; DROP TABLE players;--", "Not required", "Zoë 🔩", 8300, 0};
  RequestData upload_read;
  ASSERT_TRUE(FromWire(ToWire(upload), upload_read));
  EXPECT_EQ(ToWire(upload_read), ToWire(upload));

  LeaderboardResponse page;
  page.success = true;
  page.message = "page 2";
  // Two entries, so that their order is checked too, and empty texts, which must still be written
  // and read.
  page.data.game_list.leaderboard = {{1, "a", "b", "c", "9", "0", "", "t"}, {2, "", "", "", "8", "0", "", "u"}};
  page.data.game_list.device_rank = {"a", "1", "c", "9"};
  LeaderboardResponse page_read;
  ASSERT_TRUE(FromWire(ToWire(page), page_read));
  EXPECT_EQ(ToWire(page_read), ToWire(page));

  const Feedback feedback{"x", "y", "line one\nline two\t\"quoted\"", "Tornel"};
  Feedback feedback_read;
  ASSERT_TRUE(FromWire(ToWire(feedback), feedback_read));
  EXPECT_EQ(ToWire(feedback_read), ToWire(feedback));
}

// Reading is lenient: missing keys and keys of the wrong kind give the defaults, unknown
// keys are ignored, and a body that is not an object is no record at all.
TEST(ServerRecords, ReadLeniently) {
  ResponseData answer;
  // One bad key does not spoil the rest: the numeric message falls back to empty while success is
  // still read.
  ASSERT_TRUE(FromWire(R"({"success":true,"extra":[1,2],"message":7})", answer));
  EXPECT_TRUE(answer.success);
  EXPECT_EQ(answer.message, "");
  EXPECT_EQ(answer.data.username, "");

  LeaderboardResponse page;
  ASSERT_TRUE(FromWire(R"({"success":true,"data":{"game_list":{"leaderboard":[{"rank":"1","score":5},7],)"
                       R"("device_rank":{"rank":"4"}}}})",
                       page));
  // The bare 7 is no object, yet it keeps its place as an entry instead of being dropped, hence
  // two.
  ASSERT_EQ(page.data.game_list.leaderboard.size(), 2u);
  EXPECT_EQ(page.data.game_list.leaderboard[0].rank, 0);  // text where a number belongs
  EXPECT_EQ(page.data.game_list.leaderboard[0].score, "");  // a number where text belongs
  EXPECT_EQ(page.data.game_list.device_rank.rank, "4");
  EXPECT_EQ(page.data.game_list.device_rank.score, "");

  RequestData upload;
  EXPECT_TRUE(FromWire("{}", upload));
  // The default is the member's own initial value, which is not always empty.
  EXPECT_EQ(upload.device_name, "Not required");
  for (const char* text : {"", "[1]", "\"text\"", "{\"a\":", "\xff"}) {
    // Starts with values that differ from the defaults, so a failed read that cleared or half
    // filled the record would show.
    StatusResponse status{true, "kept"};
    EXPECT_FALSE(FromWire(text, status)) << text;
    EXPECT_EQ(status.message, "kept");
  }
}

TEST(ServerRecords, CookieCarriesTheSessionIdentifier) {
  EXPECT_EQ(SessionCookieHeader("0123456789abcdef0123456789abcdef"), "PHPSESSID=0123456789abcdef0123456789abcdef");
  for (std::string_view session : {kDefaultScoreSession, kDefaultLeaderboardSession}) {
    EXPECT_EQ(session.size(), 32u);
    EXPECT_EQ(session.find_first_not_of("0123456789abcdef"), std::string_view::npos);
  }
  // Were they equal, the settings test below could not tell a swapped pair from a right one.
  EXPECT_NE(kDefaultScoreSession, kDefaultLeaderboardSession);
}

}  // namespace

namespace {

// The game's settings default to the server's development sessions, so the two talk out of
// the box; a deployment sets both sides.
TEST(ServerRecords, TheGamesDefaultSessionsAreTheServers) {
  const engine::Settings settings;
  EXPECT_EQ(settings.GetString(engine::setting::ScoreSession), kDefaultScoreSession);
  EXPECT_EQ(settings.GetString(engine::setting::LeaderboardSession), kDefaultLeaderboardSession);
  // The question is asked of the setting, not of its value, so a deployment's own session is
  // covered as well.
  EXPECT_TRUE(engine::Settings::IsSecret(engine::setting::ScoreSession));
  EXPECT_TRUE(engine::Settings::IsSecret(engine::setting::LeaderboardSession));
}

}  // namespace
