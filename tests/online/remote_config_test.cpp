/*
 * Exercises RemoteConfig against a loopback HTTP server, with its activated values kept in a
 * temporary folder. The tests follow one path: a fetch ends in an outcome delivered during later
 * frames, Activate makes the fetched values readable and writes them to disk, and a later instance
 * starts from that file. Around that path they check failed fetches, the minimum interval, shared
 * requests, the bundled document and a write that finds no room. Captured log text is part of the
 * contract, so the wording of warnings matters here.
 */
#include "platform/services/RemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "online/LoopbackServer.h"
#include "online/RunFrames.h"
#include "platform/FullDisk.h"
#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "support/EngineFixture.h"

using engine::FetchResult;
using engine::RemoteConfig;
using nlohmann::json;
using Outcome = FetchResult::Outcome;

namespace {

// The three parameters cover a string, a nested object and a number, since GetString has to turn
// each of them into text.
const char* kServed = R"({"welcome_message": "Hello from the test server",
                          "data": {"success": true, "data": {"videoreward": 40}},
                          "ad_counter": 3})";

class RemoteConfigTest : public EngineTest {
 protected:
  // The engine owns the HTTP client and the fixture keeps only a reference, which Add hands to
  // each RemoteConfig. The server starts here so that Url() is ready for the tests.
  RemoteConfigTest() : http(engine.AddModule(std::make_unique<engine::HttpClient>())) {
    server.Serve(kServed);
    server.Start();
  }

  // The data folder does not exist at first. Tests that plant a file create it themselves;
  // elsewhere activation has to create it.
  std::filesystem::path activatedFile() const { return folder / "data" / RemoteConfig::kActivatedFileName; }

  // An empty address selects the bundled document instead of the server. Plant an activated file
  // before calling this, so that the new module finds it.
  RemoteConfig& Add(std::string address, std::filesystem::path bundled = RemoteConfig::BundledDocument()) {
    return engine.AddModule(std::make_unique<RemoteConfig>(
        engine.clock(), http, engine::RemoteConfigSource{std::move(address), std::move(bundled), activatedFile()}));
  }

  // Fetches and runs frames until the outcome arrives.
  FetchResult FetchNow(RemoteConfig& config, std::optional<std::chrono::milliseconds> cacheAge = {}) {
    std::optional<FetchResult> result;
    auto done = [&](const FetchResult& r) { result = r; };
    // Without a cache age the configured minimum interval decides whether a request is sent; an
    // explicit age replaces it for this call.
    if (cacheAge)
      config.Fetch(*cacheAge, done);
    else
      config.Fetch(done);
    EXPECT_FALSE(result) << "never inside Fetch";
    EXPECT_TRUE(RunFramesUntil(engine, [&] { return result.has_value(); })) << "no outcome within the frame limit";
    // If the frame limit ran out, a default result is returned, so the test fails on its
    // expectations instead of throwing on an empty optional.
    return result.value_or(FetchResult{});
  }

  TempFolder folder;
  // Capturing starts before any test adds a RemoteConfig, so warnings given while one loads its
  // file are seen too.
  LogCapture capture;
  LoopbackServer server;
  engine::HttpClient& http;
};

TEST_F(RemoteConfigTest, FetchedValuesServeOnlyOnceActivatedAndAreKeptOnDisk) {
  RemoteConfig& config = Add(server.Url());
  config.SetDefaults({{"welcome_message", "default greeting"}});

  EXPECT_EQ(FetchNow(config).outcome, Outcome::Fetched);
  EXPECT_EQ(config.GetString("welcome_message"), "default greeting") << "not active before Activate";
  EXPECT_FALSE(std::filesystem::exists(activatedFile()));

  EXPECT_TRUE(config.Activate());
  EXPECT_FALSE(config.Activate()) << "nothing new to activate";
  EXPECT_EQ(config.GetString("welcome_message"), "Hello from the test server");
  // Both sides are parsed before comparing, so spacing and key order in the returned text do not
  // matter.
  EXPECT_EQ(json::parse(config.GetString("data")), json::parse(R"({"success": true, "data": {"videoreward": 40}})"))
      << "an object parameter reads as its JSON text";
  EXPECT_EQ(config.GetString("ad_counter"), "3");
  EXPECT_EQ(config.GetString("unknown"), "");

  // A later run starts from the activated file.
  const RemoteConfig later(engine.clock(), http, {"", {}, activatedFile()});
  // This instance has no address and never fetches, so the value can only come from the activated
  // file.
  EXPECT_EQ(later.GetString("welcome_message"), "Hello from the test server");
  EXPECT_EQ(later.GetString("ad_counter"), "3");
  EXPECT_EQ(capture.text(), "");
}

// One way for a fetch to fail. When reachable is false the request goes to a dead address, and
// document and status play no part.
struct FailureCase {
  const char* name;
  std::string document;
  int status;
  bool reachable;
  const char* errorPart;
};

class RemoteConfigFailures : public RemoteConfigTest, public ::testing::WithParamInterface<FailureCase> {};

// The planted file stands for an earlier run. Each failure must leave its value readable and give
// Activate nothing to apply.
TEST_P(RemoteConfigFailures, LeaveTheLastActivatedValuesWithOneWarning) {
  const FailureCase& c = GetParam();
  std::filesystem::create_directories(activatedFile().parent_path());
  std::ofstream(activatedFile()) << R"({"welcome_message": "activated last run"})";
  server.Serve(c.document, c.status);
  RemoteConfig& config = Add(c.reachable ? server.Url() : UnreachableUrl());

  const FetchResult result = FetchNow(config);
  EXPECT_EQ(result.outcome, Outcome::Failed);
  EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
  EXPECT_FALSE(config.Activate());
  EXPECT_EQ(config.GetString("welcome_message"), "activated last run");
  const std::string text = capture.text();
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  // With the single newline counted below, it proves the log holds exactly one warning.
  EXPECT_EQ(text.rfind("warning RemoteConfig: fetch from http://127.0.0.1:", 0), 0u) << text;
  EXPECT_NE(text.find("; the last activated values stay\n"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// "onnect" matches the word with either a capital or a small c. The oversized document carries 300
// << 10 = 307200 letters, above the 262144 byte limit, and the nested one opens 100000 arrays
// where 16 levels are allowed. The case names become test names, so they must be unique and
// contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fetches, RemoteConfigFailures,
    ::testing::Values(FailureCase{"Unreachable", "{}", 200, false, "onnect"},
                      FailureCase{"ServerError", "{}", 503, true, "HTTP status 503"},
                      FailureCase{"MalformedJson", R"({"welcome_message": "cut)", 200, true, "parse error"},
                      FailureCase{"NotAnObject", R"(["welcome_message"])", 200, true, "a JSON array, not an object"},
                      FailureCase{"Nested100000Deep",
                                  R"({"data": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}", 200,
                                  true, "[0]: nested deeper than 16 levels"},
                      FailureCase{"LargerThanAConfiguration", R"({"data": ")" + std::string(300 << 10, 'x') + R"("})",
                                  200, true, "larger than the 262144 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, TheMinimumIntervalIsHonouredUnlessAZeroCacheAgeIsAsked) {
  RemoteConfig& config = Add(server.Url());
  config.SetConfigSettings({.fetchTimeout = std::chrono::seconds(5), .minimumFetchInterval = std::chrono::seconds(1)});

  EXPECT_EQ(FetchNow(config).outcome, Outcome::Fetched);
  EXPECT_EQ(server.hits(), 1);
  EXPECT_EQ(FetchNow(config).outcome, Outcome::Cached);
  EXPECT_EQ(server.hits(), 1) << "within the interval nothing is sent";
  // A zero age accepts no cached values, so a second request goes out although the interval has
  // not passed. It also restarts the interval.
  EXPECT_EQ(FetchNow(config, std::chrono::milliseconds(0)).outcome, Outcome::Fetched);
  EXPECT_EQ(server.hits(), 2);

  Frames(51);  // a little over one second of frames of 0.02 s since that fetch
  // 51 frames of 0.02 s make 1.02 s, just past the one second minimum, so an ordinary fetch
  // reaches the server again.
  EXPECT_EQ(FetchNow(config).outcome, Outcome::Fetched);
  EXPECT_EQ(server.hits(), 3);
}

// Zero cache ages rule out a cached answer, and no frame runs between the two calls. A single hit
// with two Fetched outcomes therefore means that both callbacks were served by the same request.
TEST_F(RemoteConfigTest, FetchesAskedTogetherShareOneRequest) {
  RemoteConfig& config = Add(server.Url());
  std::vector<Outcome> outcomes;
  config.Fetch(std::chrono::milliseconds(0), [&](const FetchResult& r) { outcomes.push_back(r.outcome); });
  config.Fetch(std::chrono::milliseconds(0), [&](const FetchResult& r) { outcomes.push_back(r.outcome); });
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return outcomes.size() == 2; }));
  EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Fetched, Outcome::Fetched}));
  EXPECT_EQ(server.hits(), 1);
}

TEST_F(RemoteConfigTest, WithNoAddressTheBundledDocumentIsFetched) {
  RemoteConfig& config = Add("");
  EXPECT_EQ(FetchNow(config).outcome, Outcome::Fetched);
  ASSERT_TRUE(config.Activate());
  std::ifstream bundled(RemoteConfig::BundledDocument());
  const json document = json::parse(bundled);
  // Expected values are read from the bundled file itself, so its texts can change without
  // breaking this test as long as both keys remain.
  EXPECT_EQ(config.GetString("welcome_message"), document["welcome_message"].get<std::string>());
  EXPECT_EQ(json::parse(config.GetString("data")), document["data"]);
  EXPECT_EQ(server.hits(), 0);
  EXPECT_TRUE(std::filesystem::exists(activatedFile()));
}

TEST_F(RemoteConfigTest, AMissingBundledDocumentFailsTheFetch) {
  RemoteConfig& config = Add("", folder / "nowhere.json");
  const FetchResult result = FetchNow(config);
  EXPECT_EQ(result.outcome, Outcome::Failed);
  EXPECT_EQ(result.error, "cannot read " + (folder / "nowhere.json").string());
  // With no address to name, the warning says "the bundled document" where a URL would otherwise
  // stand.
  EXPECT_NE(capture.text().find("warning RemoteConfig: fetch from the bundled document failed"), std::string::npos)
      << capture.text();
}

// Letter case and anything after the semicolon are ignored. A +json ending counts, but it must end
// the type: "text/json+html" and "application/jsonp" are both refused, so a plain search for
// "json" would not do.
TEST(RemoteConfigContentType, OnlyJsonTypesAreTaken) {
  const struct {
    const char* type;
    bool json;
  } cases[] = {
      {"application/json", true},          {"application/json; charset=utf-8", true},
      {"Application/JSON ;charset=UTF-8", true}, {"application/vnd.tornel+json", true},
      {"text/html", false},                {"text/plain; charset=utf-8", false},
      {"", false},                         {"application/jsonp", false},
      {"text/json+html", false},           {"application/octet-stream", false},
  };
  for (const auto& c : cases) EXPECT_EQ(RemoteConfig::IsJsonContentType(c.type), c.json) << c.type;
}

// A full disk when the values are activated: they serve this run, the file of the last run
// stays whole and no empty partial file is left beside it.
TEST_F(RemoteConfigTest, AFullDiskKeepsTheLastFileAndLeavesNoPartialOne) {
  std::filesystem::create_directories(activatedFile().parent_path());
  std::ofstream(activatedFile()) << R"({"welcome_message": "from the last run"})";
  RemoteConfig& config = Add(server.Url());
  ASSERT_EQ(FetchNow(config).outcome, Outcome::Fetched);
  {
    // The shortage lasts only for this block. Activate still returns true, because the values take
    // effect in memory even when they cannot be saved.
    NoRoomForFiles full;
    EXPECT_TRUE(config.Activate());
  }
  EXPECT_EQ(config.GetString("welcome_message"), "Hello from the test server");
  EXPECT_FALSE(std::filesystem::exists(activatedFile().string() + ".partial"));
  std::ifstream kept(activatedFile());
  // The whole content is compared, so a truncated or half replaced file would fail as well.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), R"({"welcome_message": "from the last run"})");
  EXPECT_NE(capture.text().find("warning RemoteConfig: cannot write " + activatedFile().string()), std::string::npos)
      << capture.text();
}

TEST_F(RemoteConfigTest, ACorruptActivatedFileIsIgnoredWithAWarning) {
  std::filesystem::create_directories(activatedFile().parent_path());
  std::ofstream(activatedFile()) << "{ not json";
  RemoteConfig& config = Add(server.Url());
  config.SetDefaults({{"welcome_message", "default greeting"}});
  EXPECT_EQ(config.GetString("welcome_message"), "default greeting");
  // Checked before the first fetch, while the warning about the unreadable file is still at the
  // start of the log.
  EXPECT_EQ(capture.text().rfind("warning RemoteConfig: ignoring " + activatedFile().string() + ": ", 0), 0u)
      << capture.text();
  // The next activation replaces it.
  EXPECT_EQ(FetchNow(config).outcome, Outcome::Fetched);
  EXPECT_TRUE(config.Activate());
  EXPECT_EQ(RemoteConfig(engine.clock(), http, {"", {}, activatedFile()}).GetString("welcome_message"),
            "Hello from the test server");
}

}  // namespace
