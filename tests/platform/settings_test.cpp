/*
 * Checks how settings are layered and read back: built-in defaults come first, values from a JSON
 * file replace them, and environment variables replace both. Some tests start from a default-built
 * object and set values directly. Others write JSON into a temporary folder and load it, with any
 * environment variables put in place before the load. Two outputs are watched beside the getters,
 * the captured log and the text from Describe, because neither may show a value that should stay
 * hidden.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "platform/LogCapture.h"
#include "platform/ScopedEnv.h"
#include "platform/TempFolder.h"

using engine::Settings;
namespace setting = engine::setting;

namespace {

class SettingsFile : public ::testing::Test {
 protected:
  // The stream is a temporary, so it is flushed and closed at the end of its statement, before
  // Load opens the same path. Opening it truncates the file, so a second call in one test replaces
  // the earlier text.
  Settings LoadText(const std::string& json) {
    std::ofstream(file) << json;
    return Settings::Load(file);
  }
  // Declared before the path below, whose initializer uses it; members are initialized in
  // declaration order.
  TempFolder folder;
  std::filesystem::path file = folder / "settings.json";
};

TEST(SettingsDefaults, HaveTheShapesTheGameNeeds) {
  const Settings s;
  EXPECT_EQ(s.GetString(setting::StorePagePrefix), "https://play.google.com/store/apps/details?id=");
  EXPECT_EQ(s.GetString(setting::PackageId), "com.tornel.screwsort");
  EXPECT_EQ(s.GetString(setting::RemoteConfigUrl, "x"), "");
  // Only the length is compared, so a failure prints a number and not the key.
  EXPECT_EQ(s.GetString(setting::AdMediationKey).size(), 9u);
  EXPECT_TRUE(s.GetBool(setting::MultiTouch));
  // Matches a slash, two groups of digits joined by a comma, a slash and a name, as in
  // "/12,34/name". regex_match needs the whole string to fit, so stray text at either end fails
  // too.
  const std::regex networkPath(R"(/\d+,\d+/\w+)");
  const std::regex testUnit(R"(ca-app-pub-\d+/\d+)");
  for (auto key : {setting::AdAppOpenUnit, setting::AdInterstitialUnit, setting::AdRewardedUnit})
    EXPECT_TRUE(std::regex_match(s.GetString(key), networkPath)) << key;
  for (auto key : {setting::AdBannerUnit, setting::AdNativeUnit})
    EXPECT_TRUE(std::regex_match(s.GetString(key), testUnit)) << key;
  // The prefix "http" accepts both http and https addresses.
  for (auto key : {setting::GameServerHost, setting::FeedbackServerHost, setting::PrivacyPolicyUrl})
    EXPECT_TRUE(s.GetString(key).starts_with("http")) << key;
}

TEST_F(SettingsFile, AMissingFileKeepsTheDefaults) {
  // Nothing creates this file. The result is compared with a default-built object and not a
  // literal, so the test still holds if the default id changes.
  const Settings s = Settings::Load(folder / "absent.json");
  EXPECT_EQ(s.GetString(setting::PackageId), Settings().GetString(setting::PackageId));
}

TEST_F(SettingsFile, FileValuesOfEveryScalarKindOverrideTheDefaults) {
  const Settings s = LoadText(R"({"package_id": "com.other", "log_level": "debug",
                                  "retries": 3, "ratio": 0.25, "multi_touch": false})");
  EXPECT_EQ(s.GetString(setting::PackageId), "com.other");
  EXPECT_EQ(s.GetInt("retries"), 3);
  EXPECT_DOUBLE_EQ(s.GetDouble("ratio"), 0.25);
  // The built-in default and the fallback given here are both true, so false can only have come
  // from the file.
  EXPECT_FALSE(s.GetBool(setting::MultiTouch, true));
}

TEST_F(SettingsFile, UnknownKeysAreKeptAndNamedOnceWithoutTheirValues) {
  // Must exist before the load, since the message about unknown keys is written while loading.
  LogCapture log;
  const Settings s = LoadText(R"({"future_key": "hidden-value", "other_future": 1})");
  EXPECT_EQ(s.GetString("future_key"), "hidden-value");
  const std::string text = log.text();
  EXPECT_NE(text.find("future_key, other_future"), std::string::npos) << text;
  EXPECT_EQ(text.find("hidden-value"), std::string::npos) << text;
  // Describe withholds the value of an unknown key as well, although the getter above returns it.
  EXPECT_EQ(s.Describe().find("hidden-value"), std::string::npos);
}

TEST_F(SettingsFile, ABadFileLogsOneLineAndKeepsTheDefaults) {
  // The first text is broken JSON; the other two are valid JSON whose root is not an object. All
  // three have to end the same way.
  for (const char* bad : {"{not json", "[1, 2]", "\"text\""}) {
    // A new capture for each round, so the newline count below covers one load only.
    LogCapture log;
    const Settings s = LoadText(bad);
    EXPECT_EQ(s.GetString(setting::PackageId), "com.tornel.screwsort") << bad;
    const std::string text = log.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
}

TEST_F(SettingsFile, NonScalarValuesAreIgnored) {
  // An array and a null must leave the default in place, neither clearing it nor being stored as
  // text.
  const Settings s = LoadText(R"({"package_id": ["a"], "game_server_host": null})");
  EXPECT_EQ(s.GetString(setting::PackageId), "com.tornel.screwsort");
  EXPECT_EQ(s.GetString(setting::GameServerHost), Settings().GetString(setting::GameServerHost));
}

TEST_F(SettingsFile, TheEnvironmentOverridesTheFile) {
  // The variable name is the prefix followed by the key in capitals, so package_id is read from
  // TORNEL_SETTING_PACKAGE_ID. A variable whose key is in neither the defaults nor the file still
  // adds a setting, here brand_new.
  ScopedEnv env{{"TORNEL_SETTING_PACKAGE_ID", "com.from.env"},
                {"TORNEL_SETTING_BRAND_NEW", "7"}};
  const Settings s = LoadText(R"({"package_id": "com.from.file"})");
  EXPECT_EQ(s.GetString(setting::PackageId), "com.from.env");
  EXPECT_EQ(s.GetInt("brand_new"), 7);
}

TEST(SettingsSecrets, NeverReachTheLogOrTheDescription) {
  ScopedEnv env{{"TORNEL_SETTING_SCORE_SESSION", "TOPSECRET0123456789abcdef0123456"},
                {"TORNEL_SETTING_AD_MEDIATION_KEY", "SECRETKEY"}};
  LogCapture log;
  Settings s = Settings::Load({});
  // An assertion that stops the test: if the secret had not been loaded, the searches for it
  // further down would pass without proving anything.
  ASSERT_EQ(s.GetString(setting::ScoreSession), "TOPSECRET0123456789abcdef0123456");
  // A typed read of a secret that fails to parse names the key, not the value.
  EXPECT_EQ(s.GetInt(setting::AdMediationKey, -1), -1);
  // This text is no boolean either, so the fallback false comes back. Both failing reads have to
  // run before the log is examined below, or their messages would not be covered.
  EXPECT_FALSE(s.GetBool(setting::ScoreSession));
  const std::string description = s.Describe();
  EXPECT_NE(description.find("score_session = ***"), std::string::npos) << description;
  EXPECT_NE(description.find("ad_mediation_key = ***"), std::string::npos) << description;
  EXPECT_NE(description.find("package_id = com.tornel.screwsort"), std::string::npos);
  // Only the start of the longer secret is searched for, so a message that cut the value short
  // would be caught as well.
  for (const std::string& text : {description, log.text()}) {
    EXPECT_EQ(text.find("TOPSECRET"), std::string::npos) << text;
    EXPECT_EQ(text.find("SECRETKEY"), std::string::npos) << text;
  }
}

// One stored text with the result expected from each getter; where the text does not parse, that
// is the fallback.
struct TypedCase {
  const char* text;
  int asInt;
  double asDouble;
  bool asBool;
};

// A number has to fill the whole text: "12abc" gives the fallback, not 12, and "2.5" is a double
// but not an int, so GetInt gives -1 and not 2. 99999999999 is too large for a 32-bit int yet fits
// a double. GetBool takes words in either case, counts nonzero numbers as true, and returns its
// fallback for anything else.
TEST(SettingsTypedGetters, ParseOrFallBack) {
  // Fallbacks: -1, -1.0, and true for GetBool.
  const TypedCase cases[] = {
      {"42", 42, 42.0, true},        {"0", 0, 0.0, false},     {"-3", -3, -3.0, true},
      {"2.5", -1, 2.5, true},        {"true", -1, -1.0, true}, {"OFF", -1, -1.0, false},
      {"No", -1, -1.0, false},       {"yes", -1, -1.0, true},  {"", -1, -1.0, true},
      {"12abc", -1, -1.0, true},     {"99999999999", -1, 99999999999.0, true},
  };
  LogCapture log;
  for (const TypedCase& c : cases) {
    Settings s;
    s.Set("value", c.text);
    EXPECT_EQ(s.GetInt("value", -1), c.asInt) << c.text;
    EXPECT_DOUBLE_EQ(s.GetDouble("value", -1.0), c.asDouble) << c.text;
    EXPECT_EQ(s.GetBool("value", true), c.asBool) << c.text;
  }
  EXPECT_EQ(Settings().GetInt("absent", 5), 5);
}

TEST(SettingsTypedGetters, SetBoolReadsBack) {
  Settings s;
  s.SetBool(setting::MultiTouch, false);
  // Each read passes the opposite of the stored value as its fallback, so a lost or unreadable
  // value would fail the check.
  EXPECT_FALSE(s.GetBool(setting::MultiTouch, true));
  s.SetBool(setting::MultiTouch, true);
  EXPECT_TRUE(s.GetBool(setting::MultiTouch, false));
}

}  // namespace
