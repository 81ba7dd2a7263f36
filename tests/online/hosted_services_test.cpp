/*
 * Runs the start-up chain of the hosted services against served, bundled and previously activated
 * configurations, and checks what reaches the fields, the preferences, the log and the files on
 * disk. The fixture's loopback server holds the document, a ServicesRun builds an engine around
 * one data folder, and RunChain() steps frames until a new welcome line is logged. One table of
 * fields supplies both the settings that are sent and the values that are expected. A document has
 * to be served, and callbacks added, before the chain runs. Tests of a later start destroy the
 * first run and make another on the same folder, so only the files carry over.
 */
#include "online/HostedServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "online/LoopbackServer.h"
#include "online/RemoteConfigData_.h"
#include "online/ServicesRun.h"
#include "platform/LogCapture.h"
#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"
#include "state/CommanDataManager.h"

using nlohmann::json;

namespace {

// Each configured field with its key and a value other than its initial one.
struct Field {
  const char* key;
  // Reading and writing go through json so that one loop can handle booleans, integers and strings
  // alike.
  json (*read)(const HostedServices&);
  void (*write)(HostedServices&, const json&);
  json sample;
};

// The lambdas capture nothing, so they convert to the plain function pointers in Field. get_to()
// takes its target type from the member, and json(sample) keeps the type of the literal, which
// InitialValue() relies on.
#define FIELD(key, member, sample)                                                             \
  Field {                                                                                      \
    key, [](const HostedServices& s) { return json(s.member); },                               \
        [](HostedServices& s, const json& v) { v.get_to(s.member); }, json(sample)             \
  }

// The loops below check only what is listed here, so a new setting needs its own row. A sample
// must differ from the initial value, or a field left unset would pass, and must lie in the
// setting's allowed range, or the whole document is refused: review_level takes 1 to 10000, so 12
// will do.
const std::vector<Field> kFields = {
    FIELD("method", method, "house"),
    FIELD("app_update", appUpdate, true),
    FIELD("app_cancel", appCancel, true),
    FIELD("is_review", is_review, true),
    FIELD("google_int", googleInt, "/1/interstitial"),
    FIELD("google_reward", googleReward, "/1/rewarded"),
    FIELD("google_open", googleOpen, "/1/app_open"),
    FIELD("applovin_int", applovinInt, "al-int"),
    FIELD("applovin_banner", applovinBanner, "al-banner"),
    FIELD("applovin_native", applovinNative, "al-native"),
    FIELD("is_ad_active", isAdActive, true),
    FIELD("is_rewardad_active", is_rewardad_active, true),
    FIELD("is_leaderboad", is_leaderboad, true),
    FIELD("ad_counter", adCounter, 3),
    FIELD("review_level", review_level, 12),
    FIELD("reward_tools", reward_tools, 2),
    FIELD("Coin_tools", Coin_tools, 4),
    FIELD("videoreward", videoreward, 50),
    FIELD("interstitial_level", interstitialLevel, 15),
    FIELD("ad_gap_seconds", adGapSeconds, 90),
    FIELD("undoadsbtn", undoadsbtn, true),
    FIELD("boxadsbtn", boxadsbtn, true),
    FIELD("holeadsbtn", holeadsbtn, true),
    FIELD("hammeradsbtn", hammeradsbtn, true),
};

#undef FIELD

// Derives the unset value from the sample's type: true gives false, 12 gives 0, "house" gives an
// empty string. A field may start at a value that a document may not send, as review_level does
// with 0.
json InitialValue(const json& sample) {
  if (sample.is_boolean()) return false;
  if (sample.is_number()) return 0;
  return "";
}

// A complete and valid configuration. Tests take a copy and erase or overwrite single keys, so
// that one change is the only possible cause of a different result.
json SampleData() {
  json data = json::object();
  for (const Field& f : kFields) data[f.key] = f.sample;
  return data;
}

// The served document, its "data" parameter a configuration of `data`.
std::string Document(const json& data, const std::string& welcome = "Hello from the test server") {
  // "data" occurs twice on the way down: the outer one is the parameter, the inner one holds the
  // settings, so a reward is found at data.data.videoreward.
  return json{{"welcome_message", welcome}, {"data", {{"success", true}, {"message", "ok"}, {"data", data}}}}.dump();
}

// The same with "data" as raw text, as a server may send anything.
std::string DocumentWithDataText(const std::string& text) {
  // The text becomes a JSON string with its quotes escaped, so the outer document stays valid JSON
  // even when the text inside is not.
  return json{{"welcome_message", "Hello from the test server"}, {"data", text}}.dump();
}

// Each test gets a fresh folder and its own server. The server is already running when the test
// body begins, which is fine for Serve(), as that swaps the document under a lock. A test that
// needs another route sets up a second server.
class HostedServicesTest : public ::testing::Test {
 protected:
  HostedServicesTest() { server.Start(); }

  // Runs made on this path within one test share their files, which is how a test plays a later
  // start of the app.
  std::filesystem::path data() const { return folder / "data"; }

  TempFolder folder;
  LogCapture capture;
  LoopbackServer server;
};

struct ChainCase {
  const char* name;
  bool analytics;
  // The complete log of the run, not an extract.
  const char* expected;
};

class StartUpChain : public HostedServicesTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(StartUpChain, RunsItsStepsInOrder) {
  server.Serve(Document(SampleData()));
  ServicesRun run(data(), {.address = server.Url(), .analytics = GetParam().analytics});
  auto* analytics = engine::Analytics::Find();
  if (analytics) {
    // Both switches are turned off first, so finding them on after the chain shows that the chain
    // itself turned them on.
    analytics->SetEventsEnabled(false);
    analytics->SetCrashesEnabled(false);
  }
  ASSERT_TRUE(run.RunChain(capture));
  // Comparing the whole text checks the order of the steps and also that nothing else was logged.
  EXPECT_EQ(capture.text(), GetParam().expected);
  if (analytics) {
    EXPECT_TRUE(analytics->eventsEnabled());
    EXPECT_TRUE(analytics->crashesEnabled());
  }
  EXPECT_EQ(server.hits(), 1);
}

// Without the analytics module the first line changes and the crash reporting line is absent; the
// remaining steps and their order stay the same. The last argument names each case after its
// `name` field.
INSTANTIATE_TEST_SUITE_P(
    Runs, StartUpChain,
    ::testing::Values(ChainCase{"WithAnalytics", true,
                                "info Analytics initialized.\n"
                                "info Push registration token received.\n"
                                "info Subscribed to general topic\n"
                                "info Remote Config settings updated.\n"
                                "info Remote Config default values set.\n"
                                "info Crash reporting initialized.\n"
                                "info Notification permission: nothing to ask on this platform\n"
                                "info Remote Config fetch completed.\n"
                                "info Remote Config activated.\n"
                                "info Welcome message: Hello from the test server\n"},
                      ChainCase{"WithoutAnalytics", false,
                                "info Analytics: no data folder in this run; events and crash lines are not recorded\n"
                                "info Push registration token received.\n"
                                "info Subscribed to general topic\n"
                                "info Remote Config settings updated.\n"
                                "info Remote Config default values set.\n"
                                "info Notification permission: nothing to ask on this platform\n"
                                "info Remote Config fetch completed.\n"
                                "info Remote Config activated.\n"
                                "info Welcome message: Hello from the test server\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostedServicesTest, AConfigurationFillsEveryFieldStoresTheAdUnitsThenRunsTheCallbacks) {
  server.Serve(Document(SampleData()));
  ServicesRun run(data(), {.address = server.Url()});
  HostedServices& services = run.services();
  std::vector<std::string> calls;
  // Added before the first frame of the chain, so that the callback is there when the
  // configuration is applied.
  services.onConfigurationApplied.push_back([&](const HostedServices& s) {
    // Reads the stored identifier and not the field, so the recorded call proves that the ad units
    // were in the preferences before the callbacks ran.
    calls.push_back("ads " + CommanDataManager::AdMobInterstitialId() + " " + std::to_string(s.adCounter));
  });
  services.onConfigurationApplied.push_back([&](const HostedServices& s) {
    calls.push_back("leaderboard " + std::to_string(s.is_leaderboad));
  });
  ASSERT_TRUE(run.RunChain(capture));

  EXPECT_EQ(services.dependencyStatus, HostedServices::ServiceStatus::Available);
  EXPECT_EQ(services.servicesApp.remoteConfig, engine::RemoteConfig::Find());
  EXPECT_EQ(services.servicesApp.messaging, engine::PushMessaging::Find());
  EXPECT_EQ(services.servicesApp.analytics, engine::Analytics::Find());
  // json equality covers the value of every listed field, whatever its type.
  for (const Field& f : kFields) EXPECT_EQ(f.read(services), f.sample) << f.key;
  EXPECT_EQ(CommanDataManager::AdMobInterstitialId(), "/1/interstitial");
  EXPECT_EQ(CommanDataManager::AdMobAppOpenKey(), "/1/app_open");
  EXPECT_EQ(CommanDataManager::AdMobRewardId(), "/1/rewarded");
  // The callbacks ran once each, in the order they were added. The 3 is the sample ad_counter, and
  // the 1 is to_string() of a true boolean.
  EXPECT_EQ(calls, (std::vector<std::string>{"ads /1/interstitial 3", "leaderboard 1"}));
  EXPECT_EQ(capture.text().find("warning"), std::string::npos) << capture.text();
}

TEST_F(HostedServicesTest, AKeyLeftOutResetsItsField) {
  for (const Field& left : kFields) {
    // A new folder for each pass, since a configuration activated by an earlier pass could
    // otherwise supply the missing key.
    TempFolder runFolder;
    json config = SampleData();
    config.erase(left.key);
    server.Serve(Document(config));
    ServicesRun run(runFolder.path(), {.address = server.Url()});
    HostedServices& services = run.services();
    left.write(services, left.sample);  // as if an earlier configuration had set it
    // The capture still holds the welcome lines of earlier passes. RunChain() counts those first
    // and waits for one more, so they do not end the wait early.
    ASSERT_TRUE(run.RunChain(capture)) << left.key;
    for (const Field& f : kFields)
      EXPECT_EQ(f.read(services), &f == &left ? InitialValue(f.sample) : f.sample) << "without " << left.key;
  }
  EXPECT_EQ(capture.text().find("warning"), std::string::npos) << "a missing key is not an error";
}

TEST_F(HostedServicesTest, AnIdentifierLeftOutIsStoredEmpty) {
  json config = SampleData();
  config.erase("google_open");
  server.Serve(Document(config));
  ServicesRun run(data(), {.address = server.Url()});
  ASSERT_TRUE(run.RunChain(capture));
  EXPECT_EQ(CommanDataManager::AdMobAppOpenKey(), "");
  // The key's presence shows that an empty identifier was really written, and not that the step
  // was skipped.
  EXPECT_TRUE(run.engine.prefs().HasKey("CommanDataManager_AdMobAppOpenKey"));
}

struct RefusedCase {
  const char* name;
  // Raw text for the "data" parameter, which need not be valid JSON.
  const char* data;
  const char* warning;  // the start of the one warning
};

class RefusedConfigurations : public HostedServicesTest, public ::testing::WithParamInterface<RefusedCase> {};

// Nothing has been activated in this folder before, so a refusal leaves the chain with no
// configuration to apply: the fields, the preferences and the callbacks must all stay untouched.
TEST_P(RefusedConfigurations, ChangeNothingAndLogOneWarning) {
  server.Serve(DocumentWithDataText(GetParam().data));
  ServicesRun run(data(), {.address = server.Url()});
  HostedServices& services = run.services();
  // 7 is neither the initial 0 nor the sample 50, so both a reset and an applied value would show.
  services.videoreward = 7;
  bool called = false;
  services.onConfigurationApplied.push_back([&](const HostedServices&) { called = true; });
  ASSERT_TRUE(run.RunChain(capture));

  EXPECT_EQ(services.videoreward, 7);
  EXPECT_FALSE(called);
  EXPECT_FALSE(run.engine.prefs().HasKey("CommanDataManager_AdMobInterstitialId"));
  const std::string text = capture.text();
  // Refused when fetched, before it could replace what was activated.
  const auto warning = text.find("warning RemoteConfig: fetch from " + server.Url() + " failed: ");
  ASSERT_NE(warning, std::string::npos) << text;
  // The search starts at the fetch warning, so the reason must come from that line or later.
  EXPECT_NE(text.find(GetParam().warning, warning), std::string::npos) << text;
  // The first and last positions agree only when the word occurs once.
  EXPECT_EQ(text.find("warning"), text.rfind("warning")) << "one warning: " << text;
}

// The first text breaks off before its closing braces. The second and third are valid JSON but not
// objects. The last is nested past the limit of 8 levels that its warning names.
INSTANTIATE_TEST_SUITE_P(
    Data, RefusedConfigurations,
    ::testing::Values(
        RefusedCase{"NotJson", R"({"data": {"videoreward": 5)", "failed: the configuration is not JSON ("},
        RefusedCase{"NotAnObject", R"([{"data": {}}])",
                    "failed: the configuration is a JSON array, not an object; the last activated values stay\n"},
        RefusedCase{"Text", R"("is_ad_active")",
                    "failed: the configuration is a JSON string, not an object; the last activated values stay\n"},
        RefusedCase{"NestedTooDeep", "[[[[[[[[[[]]]]]]]]]]",
                    "nested deeper than 8 levels); the last activated values stay"}),
    [](const auto& info) { return std::string(info.param.name); });

// A document whose known keys have the wrong types or values out of their ranges is refused
// as a whole: neither the fields nor the file that a later start reads may fall back to
// defaults or take an amount the game cannot show or pay.
TEST_F(HostedServicesTest, AValueOfTheWrongTypeOrOutOfRangeRefusesTheWholeConfigurationAndTheLastOneStays) {
  server.Serve(Document(SampleData()));
  {
    // The inner scope ends this run, engine included, before another opens the same folder. What
    // later runs know of the configuration comes from the file it leaves.
    ServicesRun first(data(), {.address = server.Url()});
    ASSERT_TRUE(first.RunChain(capture));
  }
  const std::filesystem::path activated = data() / engine::RemoteConfig::kActivatedFileName;
  // Opens the file anew on each call, so every comparison sees what is on disk at that moment.
  const auto fileText = [&] {
    std::ifstream in(activated);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string good = fileText();
  // Each row changes one key of a valid configuration, and `says` is the part of the warning that
  // names the key and the reason. 3000000000 is above 2147483647, the largest 32-bit signed
  // integer, and is refused as not an integer, while 2147483647 itself passes that check and fails
  // on the range. For review_level, 0 and 10001 are the nearest values outside 1..10000.
  const struct {
    const char* key;
    json value;
    const char* says;
  } cases[] = {
      {"google_int", 42, R"("google_int" is 42 instead of a string)"},
      {"is_ad_active", 1, R"("is_ad_active" is 1 instead of a boolean)"},
      {"ad_counter", 2.5, R"("ad_counter" is 2.5 instead of an integer)"},
      {"reward_tools", 3000000000, R"("reward_tools" is 3000000000 instead of an integer)"},
      {"videoreward", "fifty", R"("videoreward" is a string instead of an integer)"},
      {"undoadsbtn", nullptr, R"("undoadsbtn" is a null instead of a boolean)"},
      {"data", "all of it", R"("data" is a string instead of an object)"},
      {"videoreward", -1000000, R"("videoreward" is -1000000, outside 0..100000)"},
      {"videoreward", 2147483647, R"("videoreward" is 2147483647, outside 0..100000)"},
      {"reward_tools", -50, R"("reward_tools" is -50, outside 0..100)"},
      {"reward_tools", 2147483647, R"("reward_tools" is 2147483647, outside 0..100)"},
      {"Coin_tools", -9999, R"("Coin_tools" is -9999, outside 0..100)"},
      {"ad_counter", -1, R"("ad_counter" is -1, outside 0..1000)"},
      {"review_level", 0, R"("review_level" is 0, outside 1..10000)"},
      {"review_level", 10001, R"("review_level" is 10001, outside 1..10000)"},
  };
  for (const auto& c : cases) {
    json config = {{"success", true}, {"message", "ok"}, {"data", SampleData()}};
    // The "data" row replaces the whole object of settings. Going through the other branch would
    // only add a setting called "data" inside it.
    if (std::string_view(c.key) == "data")
      config["data"] = c.value;
    else
      config["data"][c.key] = c.value;
    // Here the configuration travels as a string inside the document, where Document() sends it as
    // an object. The reasons expected below show that the string form is parsed and checked too.
    server.Serve(DocumentWithDataText(config.dump()));
    // One capture per case, so that the count of warnings covers this run alone.
    LogCapture log;
    ServicesRun run(data(), {.address = server.Url()});
    ASSERT_TRUE(run.RunChain(log)) << c.key;
    // The new run has its own services object, so these samples were read back from the file
    // activated by the first run.
    for (const Field& f : kFields) EXPECT_EQ(f.read(run.services()), f.sample) << c.key << ": " << f.key;
    // Compared in full: a refused document must not rewrite the file even in part.
    EXPECT_EQ(fileText(), good) << c.key;
    const std::string text = log.text();
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_EQ(text.find("warning"), text.rfind("warning")) << "one warning: " << text;
  }
}

TEST_F(HostedServicesTest, EveryIntegerSettingTakesBothEndsOfItsRange) {
  // The first pass sends the lowest allowed values and the second the highest, so review_level
  // goes out as 1 and then as 10000.
  for (const bool most : {false, true}) {
    json config = SampleData();
    // Walks the program's own table of ranges, so a limit changed there is followed here without
    // an edit. Keys that are not in the table keep their samples.
    for (const RemoteConfigRange& range : kRemoteConfigRanges)
      config[std::string(range.key)] = most ? range.most : range.least;
    server.Serve(Document(config));
    LogCapture log;
    ServicesRun run(data(), {.address = server.Url()});
    ASSERT_TRUE(run.RunChain(log));
    // Expected values come from `config`, since the loop above has replaced some of the samples.
    for (const Field& f : kFields) EXPECT_EQ(f.read(run.services()), config[f.key]) << f.key;
    EXPECT_EQ(log.text().find("warning"), std::string::npos) << log.text();
  }
}

// An answer that is not a JSON document of one value per key is refused before its values
// are read, whatever they are.
TEST_F(HostedServicesTest, AnAnswerNotTypedJsonOrWithAKeyTwiceIsRefusedAndTheLastOneStays) {
  // The content type and the body belong together, so they are swapped as one value under the
  // mutex.
  struct Answer {
    std::string type;
    std::string body;
  };
  std::mutex mutex;
  Answer answer;
  LoopbackServer typed;
  // A route of its own is needed because the built-in /config always answers as application/json.
  // The handler reads `answer` at each request, so one route serves every case.
  typed.routes.Get("/typed", [&](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(mutex);
    res.set_content(answer.body, answer.type);
  });
  typed.Start();
  const std::string good = Document(SampleData());
  const std::string settings = SampleData().dump();
  // Built as text because a json object holds one value per key. The closing brace of the settings
  // is cut off, a second videoreward is added, and two braces close the settings and the object
  // around them. 100000 is still within the range, so the repeat is the only reason to refuse it.
  const std::string withTwoRewards = R"({"data":)" + settings.substr(0, settings.size() - 1) + R"(,"videoreward":100000}})";
  // The first two cases carry a valid body, so only the content type can be at fault. In the last
  // one the refusal names the repeated key, which shows that a charset after application/json is
  // accepted.
  const struct {
    const char* name;
    Answer answer;
    const char* says;
  } cases[] = {
      {"html", {"text/html", good}, R"(the answer is "text/html", not JSON)"},
      {"plain text", {"text/plain; charset=utf-8", good}, R"(the answer is "text/plain; charset=utf-8", not JSON)"},
      {"parameter twice",
       {"application/json", R"({"data": {"data": {"videoreward": 5}}, "data": {"data": {"videoreward": 6}}})"},
       R"(the key "data" is written twice)"},
      {"welcome twice", {"application/json", R"({"welcome_message": "a", "welcome_message": "b"})"},
       R"(the key "welcome_message" is written twice)"},
      {"setting twice", {"application/json; charset=utf-8", DocumentWithDataText(withTwoRewards)},
       R"(data: the key "videoreward" is written twice)"},
  };
  server.Serve(good);
  {
    // The first run fetches from `server` and activates its document. The cases below fetch from
    // `typed` on the same folder, so anything they kept would show in the fields or the file.
    ServicesRun first(data(), {.address = server.Url()});
    ASSERT_TRUE(first.RunChain(capture));
  }
  const std::filesystem::path activated = data() / engine::RemoteConfig::kActivatedFileName;
  const auto fileText = [&] {
    std::ifstream in(activated);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string kept = fileText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Set before the run is made, so its fetch finds the answer of this case.
      answer = c.answer;
    }
    LogCapture log;
    ServicesRun run(data(), {.address = typed.Url("/typed")});
    ASSERT_TRUE(run.RunChain(log));
    for (const Field& f : kFields) EXPECT_EQ(f.read(run.services()), f.sample) << f.key;
    EXPECT_EQ(fileText(), kept);
    const std::string text = log.text();
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_EQ(text.find("warning"), text.rfind("warning")) << "one warning: " << text;
  }
  // The same answer typed as JSON is taken.
  {
    std::lock_guard<std::mutex> lock(mutex);
    // The welcome text differs from that of the first run, so the line looked for below can only
    // come from this answer.
    answer = {"application/json", Document(SampleData(), "typed")};
  }
  LogCapture log;
  ServicesRun run(data(), {.address = typed.Url("/typed")});
  ASSERT_TRUE(run.RunChain(log));
  EXPECT_NE(log.text().find("Welcome message: typed"), std::string::npos) << log.text();
}

TEST_F(HostedServicesTest, AnUnreachableServerLeavesTheConfigurationActivatedLastRun) {
  server.Serve(Document(SampleData(), "Hello from the last run"));
  {
    // Leaves an activated configuration in the folder for the second run, and its own welcome line
    // in the shared capture.
    ServicesRun first(data(), {.address = server.Url()});
    ASSERT_TRUE(first.RunChain(capture));
  }
  const std::string unreachable = UnreachableUrl();
  ServicesRun second(data(), {.address = unreachable});
  HostedServices& services = second.services();
  bool called = false;
  services.onConfigurationApplied.push_back([&](const HostedServices&) { called = true; });
  // One welcome line is already in the capture from the first run, and RunChain() waits for a
  // second.
  ASSERT_TRUE(second.RunChain(capture));

  // Falling back to the activated configuration still counts as applying one, so the callbacks
  // run.
  EXPECT_TRUE(called);
  for (const Field& f : kFields) EXPECT_EQ(f.read(services), f.sample) << f.key;
  const std::string text = capture.text();
  const auto failed = text.find("warning RemoteConfig: fetch from " + unreachable + " failed: ");
  ASSERT_NE(failed, std::string::npos) << text;
  // Searching from the failure onwards keeps the first run's identical lines from matching. The
  // chain reports the fetch as completed even after a failure, then activates what it has kept.
  EXPECT_NE(text.find("info Remote Config fetch completed.\n"
                      "info Remote Config activated.\n"
                      "info Welcome message: Hello from the last run\n",
                      failed),
            std::string::npos)
      << text;
}

// The opposite of the test above: the folder is empty, so no activated configuration exists to
// fall back on. The chain still has to reach its welcome step.
TEST_F(HostedServicesTest, ADeviceThatNeverFetchedAppliesNothingWhenTheServerIsUnreachable) {
  ServicesRun run(data(), {.address = UnreachableUrl()});
  HostedServices& services = run.services();
  bool called = false;
  services.onConfigurationApplied.push_back([&](const HostedServices&) { called = true; });
  ASSERT_TRUE(run.RunChain(capture));
  EXPECT_FALSE(called);
  for (const Field& f : kFields) EXPECT_EQ(f.read(services), InitialValue(f.sample)) << f.key;
  // With no document at all, the message comes from the default in the code.
  EXPECT_NE(capture.text().find(std::string("info Welcome message: ") + std::string(HostedServices::kWelcomeDefault)),
            std::string::npos)
      << capture.text();
  // The key must be absent altogether, where a configuration lacking an identifier would store it
  // empty.
  EXPECT_FALSE(run.engine.prefs().HasKey("CommanDataManager_AdMobRewardId"));
}

TEST_F(HostedServicesTest, WithNoAddressTheBundledConfigurationApplies) {
  ServicesRun run(data(), {.address = ""});
  ASSERT_TRUE(run.RunChain(capture));
  std::ifstream file(engine::RemoteConfig::BundledDocument());
  // The expected values are read from the bundled document itself, so changing a setting there
  // needs no change here. It must hold every key in kFields, since at() throws on a missing one.
  const json bundled = json::parse(file);
  const json& config = bundled["data"]["data"];
  for (const Field& f : kFields) EXPECT_EQ(f.read(run.services()), config.at(f.key)) << f.key;
  EXPECT_EQ(CommanDataManager::AdMobRewardId(), config["google_reward"]);
  EXPECT_NE(capture.text().find("info Welcome message: " + bundled["welcome_message"].get<std::string>()),
            std::string::npos);
  EXPECT_EQ(capture.text().find("warning"), std::string::npos) << capture.text();
  // Offline is how the desktop game plays: one info line names the stand-ins, no error.
  EXPECT_NE(capture.text().find("info HostedServices: offline; local services: remote configuration from the bundled "
                                "document, analytics and crash lines in " +
                                data().string() + ", push messages on this device\n"),
            std::string::npos)
      << capture.text();
  EXPECT_EQ(capture.text().find("error"), std::string::npos) << capture.text();
  // The fixture's server was running all the time, so zero hits means that no request was made to
  // it.
  EXPECT_EQ(server.hits(), 0);
}

TEST_F(HostedServicesTest, AMissingServiceModuleStopsTheChainWithOneError) {
  ServicesRun run(data(), {.address = server.Url(), .messaging = false});
  // Two frames are stepped by hand because this chain never logs a welcome line, and RunChain()
  // would use up its whole frame limit waiting for one.
  run.engine.Frame(0.02f);
  run.engine.Frame(0.02f);
  EXPECT_EQ(run.services().dependencyStatus, HostedServices::ServiceStatus::UnavailableMissing);
  // The RemoteConfig module does exist in this run, yet its pointer stays null: with one service
  // missing, none is handed out.
  EXPECT_EQ(run.services().servicesApp.remoteConfig, nullptr);
  // The full log is this one error, so no later step of the chain ran.
  EXPECT_EQ(capture.text(), "error HostedServices: could not resolve all service dependencies: UnavailableMissing\n");
  EXPECT_EQ(server.hits(), 0);
}

TEST_F(HostedServicesTest, PushMessagesAreLoggedByTheirSenderAndTheTokenNever) {
  server.Serve(Document(SampleData()));
  ServicesRun run(data(), {.address = server.Url()});
  ASSERT_TRUE(run.RunChain(capture));
  // Delivered only after the chain has finished, when its messaging step has already run.
  engine::PushMessaging::Find()->Deliver({.from = "/topics/general", .data = {{"title", "Come back"}}});
  EXPECT_NE(capture.text().find("info Received a new message from: /topics/general\n"), std::string::npos)
      << capture.text();

  // The record on disk is where the token can be read, so the test takes it from there to search
  // the log for it.
  std::ifstream file(data() / engine::PushMessaging::kRecordFileName);
  const json record = json::parse(file);
  EXPECT_EQ(record["topics"], json::array({"general"}));
  const std::string token = record["token"];
  EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{32}"))) << token;
  EXPECT_EQ(capture.text().find(token), std::string::npos) << "the token is a credential";

  // The next run keeps the same token and subscribes once.
  std::string tokenNextRun;
  // A second module on the same record file stands for the next start of the app.
  engine::PushMessaging again(data() / engine::PushMessaging::kRecordFileName);
  // The token is compared just below with no frame in between, so Listen() has to pass a stored
  // token to its callback before it returns.
  again.Listen([&](const std::string& t) { tokenNextRun = t; }, nullptr);
  again.Subscribe("general", nullptr);
  EXPECT_EQ(tokenNextRun, token);
  // Subscribing to a topic that is already in the record must not list it twice.
  EXPECT_EQ(again.topics(), std::vector<std::string>{"general"});
}

TEST_F(HostedServicesTest, TheKeptObjectOutlivesSceneLoadsAndALaterCopyRunsNoChain) {
  server.Serve(Document(SampleData()));
  ServicesRun run(data(), {.address = server.Url()});
  HostedServices* first = &run.services();
  // The scene asks for the persistent services again and also creates a plain copy of the
  // component, the two ways in which a second chain could begin.
  run.engine.scenes().Register("Again", [](engine::Scene&) {
    EnsurePersistentServices();
    engine::GameObject::Create("Copy").AddComponent<HostedServices>();
  });
  ASSERT_TRUE(run.RunChain(capture));
  run.engine.scenes().LoadScene("Again");
  // Several frames give the copy time to start a chain if it were going to.
  for (int i = 0; i < 5; ++i) run.engine.Frame(0.02f);

  EXPECT_EQ(HostedServices::Inst(), first);
  // Two and not three: the second EnsurePersistentServices() call made no further object.
  EXPECT_EQ(engine::FindObjectsOfType<HostedServices>().size(), 2u) << "the kept one and the scene's copy";
  // One request in total, from the chain of the kept object.
  EXPECT_EQ(server.hits(), 1);
  const std::string text = capture.text();
  EXPECT_EQ(text.find("Analytics initialized."), text.rfind("Analytics initialized.")) << text;
}

}  // namespace
