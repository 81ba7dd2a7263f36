/*
 * Checks that the game's static reporting calls turn into lines in the analytics module's two
 * files, one of JSON events and one of crash text, and that a call does no harm when the module is
 * switched off, cannot write or is absent. The fixture adds the module to a headless engine; the
 * calls reach it without being handed a reference, and the tests read the result back from disk
 * and from the captured log. Both files are opened by append, so order and line count matter as
 * much as content. The last test covers the timestamp format that events and crash lines share.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "online/HostedServices.h"
#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "support/EngineFixture.h"

using engine::Analytics;
using nlohmann::json;

namespace {

// A file that cannot be opened gives an empty list, the same as an empty file, so tests that need
// to know a file was never created ask the file system instead.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Checks the shape only, with exactly three decimals and a closing Z; the UtcTimestamp test below
// checks the values.
const std::regex kUtcTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");

// A headless engine whose analytics module writes into a folder the first write creates.
class AnalyticsTest : public EngineTest {
 protected:
  // Uses `folder`, which is declared before `analytics` and so is constructed first; swapping the
  // two members would build the path from an unconstructed object.
  AnalyticsTest() : analytics(engine.AddModule(std::make_unique<Analytics>(folder / "data"))) {}

  // Parsing line by line makes json::parse throw on an event spread over several lines, so the
  // one-line rule is checked wherever this is used.
  std::vector<json> Events() const {
    std::vector<json> events;
    for (const std::string& line : ReadLines(analytics.eventsFile())) events.push_back(json::parse(line));
    return events;
  }

  TempFolder folder;
  LogCapture capture;
  Analytics& analytics;
};

// `call` is a plain function pointer, so the table's lambdas can capture nothing and must go
// through the static functions.
struct EventCase {
  const char* name;
  void (*call)();
  json expected;         // {"name", "params"}
  const char* logLine;   // the info line, or null when the operation logs nothing
};

class HostedServicesEvents : public AnalyticsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(HostedServicesEvents, WriteOneJsonLineWithTheirNameParamsAndTime) {
  const EventCase& c = GetParam();
  c.call();
  const std::vector<json> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], c.expected["name"]);
  EXPECT_TRUE(events[0]["params"].is_object()) << events[0];
  EXPECT_EQ(events[0]["params"], c.expected["params"]);
  EXPECT_TRUE(std::regex_match(events[0]["time"].get<std::string>(), kUtcTime)) << events[0];
  // Name, params and time account for all three members, so an additional field in the event fails
  // here.
  EXPECT_EQ(events[0].size(), 3u) << events[0];
  // The whole log is compared, so an unexpected line fails the case, and a null `logLine` demands
  // silence.
  EXPECT_EQ(capture.text(), c.logLine ? std::string("info ") + c.logLine + "\n" : "");
}

// The double braces around a single parameter matter: {{"level_number", 7}} is an object with one
// key, while {"level_number", 7} would become a two-element array. The level 0 case shows that
// zero is recorded like other numbers.
INSTANTIATE_TEST_SUITE_P(
    Operations, HostedServicesEvents,
    ::testing::Values(
        EventCase{"StartLevel", [] { HostedServices::StartLevel(7); },
                  {{"name", "level_start"}, {"params", {{"level_number", 7}}}}, "Level 7 started."},
        EventCase{"CompleteLevel", [] { HostedServices::CompleteLevel(12); },
                  {{"name", "level_complete"}, {"params", {{"level_number", 12}}}}, "Level 12 completed."},
        EventCase{"FailLevel", [] { HostedServices::FailLevel(0); },
                  {{"name", "level_fail"}, {"params", {{"level_number", 0}}}}, "Level 0 failed."},
        EventCase{"ScreenView", [] { HostedServices::LogScreenView("Daily reward"); },
                  {{"name", "screen_view"}, {"params", {{"screen_name", "Daily reward"}}}}, nullptr},
        EventCase{"AdImpression", [] { HostedServices::LogAdImpression("Interstitial"); },
                  {{"name", "ad_impression"}, {"params", {{"ad_type", "Interstitial"}}}}, nullptr},
        EventCase{"AdClick", [] { HostedServices::LogAdClick("Rewarded"); },
                  {{"name", "ad_click"}, {"params", {{"ad_type", "Rewarded"}}}}, nullptr}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AnalyticsTest, EventsAppendInOrderAcrossCalls) {
  HostedServices::StartLevel(3);
  HostedServices::LogScreenView("Shop");
  HostedServices::FailLevel(3);
  std::vector<std::string> names;
  for (const json& e : Events()) names.push_back(e["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"level_start", "screen_view", "level_fail"}));
}

TEST_F(AnalyticsTest, CrashLinesAreTimedAndStayOneLineEach) {
  HostedServices::LogCrash("board missing");
  HostedServices::LogCrash("first\nsecond");
  const std::vector<std::string> lines = ReadLines(analytics.crashFile());
  ASSERT_EQ(lines.size(), 2u);
  const std::regex line1(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z board missing)");
  // In the pattern, \\n matches a backslash followed by the letter n: the line break inside the
  // message is written as those two characters, which keeps the crash on one line.
  const std::regex line2(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z first\\nsecond)");
  EXPECT_TRUE(std::regex_match(lines[0], line1)) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], line2)) << lines[1];
  EXPECT_EQ(analytics.crashFile().parent_path(), analytics.eventsFile().parent_path());
  EXPECT_FALSE(std::filesystem::exists(analytics.eventsFile())) << "crash lines are not events";
}

// The two switches are independent and nothing is queued: the level start is dropped while the
// first crash is written, then the second crash is dropped while the level completion is written.
// Switching events back on does not bring back the level start.
TEST_F(AnalyticsTest, EachCollectionWritesNothingWhileSwitchedOff) {
  analytics.SetEventsEnabled(false);
  HostedServices::StartLevel(1);
  HostedServices::LogCrash("still reported");
  analytics.SetCrashesEnabled(false);
  HostedServices::LogCrash("dropped");
  analytics.SetEventsEnabled(true);
  HostedServices::CompleteLevel(1);

  const std::vector<json> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "level_complete");
  const std::vector<std::string> crashes = ReadLines(analytics.crashFile());
  ASSERT_EQ(crashes.size(), 1u);
  EXPECT_NE(crashes[0].find("still reported"), std::string::npos);
}

TEST_F(AnalyticsTest, ParamsThatAreNotAnObjectDropTheEventWithAWarning) {
  analytics.LogEvent("odd", json::array({1, 2}));
  EXPECT_FALSE(std::filesystem::exists(analytics.eventsFile()));
  EXPECT_NE(capture.text().find("warning Analytics: event 'odd' dropped"), std::string::npos) << capture.text();
}

TEST_F(AnalyticsTest, TextThatIsNotUtf8IsWrittenWithReplacements) {
  // The byte FF cannot occur in UTF-8; it comes back as EF BF BD, the encoding of U+FFFD. The p
  // after it is not a hex digit, so it ends the escape.
  HostedServices::LogScreenView("Sh\xFFp");
  const std::vector<json> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"]["screen_name"], "Sh\xEF\xBF\xBDp");
}

TEST(AnalyticsUnwritable, AFailedWriteLogsOneWarningAndDoesNotThrow) {
  TempFolder folder;
  // A regular file stands where a folder is needed, so creating "plain/data" fails whatever the
  // user's permissions are.
  std::ofstream(folder / "plain") << "not a folder";
  Analytics analytics(folder / "plain" / "data");
  LogCapture capture;
  EXPECT_NO_THROW(analytics.LogEvent("level_start", {{"level_number", 1}}));
  EXPECT_NO_THROW(analytics.LogCrash("lost"));
  const std::string text = capture.text();
  // Each lost line has its own warning, naming the file and, for an event, its name.
  EXPECT_EQ(text, "warning Analytics: cannot append to " + analytics.eventsFile().string() +
                      "; event 'level_start' dropped\n"
                      "warning Analytics: cannot append to " + analytics.crashFile().string() +
                      "; crash line dropped\n");
}

TEST(HostedServicesWithoutAnalytics, AreSafeToCallAndStillLogTheLevelLines) {
  LogCapture capture;
  {
    // The inner block destroys the engine before the last call, so both states are covered: an
    // engine without the module, and no engine. The crash call adds nothing to the log.
    engine::Engine engine;  // no analytics module
    HostedServices::StartLevel(4);
    HostedServices::LogCrash("nowhere to go");
  }
  HostedServices::FailLevel(4);  // no engine at all
  EXPECT_EQ(capture.text(), "info Level 4 started.\ninfo Level 4 failed.\n");
}

TEST(UtcTimestamp, IsIso8601InUtcWithMilliseconds) {
  using std::chrono::milliseconds;
  using std::chrono::system_clock;
  const auto at = [](long long ms) { return system_clock::time_point(milliseconds(ms)); };
  EXPECT_EQ(engine::UtcTimestamp(at(0)), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(engine::UtcTimestamp(at(1709967903042)), "2024-03-09T07:05:03.042Z");
  // This is one microsecond before 1 March 2000, so rounding to milliseconds would carry through
  // the seconds and hours into the next day.
  EXPECT_EQ(engine::UtcTimestamp(at(951868799999) + std::chrono::microseconds(999)), "2000-02-29T23:59:59.999Z")
      << "fractions below a millisecond are cut, not rounded";
}

}  // namespace
