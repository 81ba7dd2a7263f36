/*
 * Checks the player's saved state through the typed properties of GeneralDataManager and
 * CommanDataManager and, beneath them, through the keys that PrefManager reads and writes. One
 * table pairs integer properties with their key and fresh value, and several tests walk it, so a
 * new property is covered by adding a row. Restarting the engine on the same store file shows what
 * was really saved. Writing to the engine's own store instead goes round PrefManager, which is how
 * values outside a counter's bounds get in.
 */
#include "state/GeneralDataManager.h"

#include <gmock/gmock.h>

#include <limits>

#include "platform/Settings.h"
#include "platform/LogCapture.h"
#include "state/CommanDataManager.h"
#include "state/Counters.h"
#include "state/PrefManager.h"
#include "state/StoreKeys.h"
#include "state/StateFixture.h"

using GDM = GeneralDataManager;
using Manager::PrefManager;
namespace setting = engine::setting;

namespace {

// The getter and the setter share one overloaded name, so a row names it twice and the pointer
// type of each field picks the overload.
struct IntProperty {
  const char* key;
  int (*get)();
  void (*set)(int);
  int fresh;
};

// Every integer property with its key and the value of a fresh install.
const IntProperty kIntProperties[] = {
    {"Coin", GDM::Coin, GDM::Coin, 100},
    {"Screw", GDM::Screw, GDM::Screw, 0},
    {"TotalScrew", GDM::TotalScrew, GDM::TotalScrew, 0},
    {"Boxes", GDM::Boxes, GDM::Boxes, 1},
    {"Holes", GDM::Holes, GDM::Holes, 1},
    {"Hammers", GDM::Hammers, GDM::Hammers, 1},
    {"Undo", GDM::Undo, GDM::Undo, 1},
    {"ScrewDriver", GDM::ScrewDriver, GDM::ScrewDriver, 1},
    {"life", GDM::life, GDM::life, 5},
    {"ProfileimgIndex", GDM::ProfileimgIndex, GDM::ProfileimgIndex, 0},
    {"LevelNo", GDM::LevelNo, GDM::LevelNo, 0},
    {"CurrentLevel", GDM::CurrentLevel, GDM::CurrentLevel, 1},
    {"LoadingLevel", GDM::LoadingLevel, GDM::LoadingLevel, 1},
    {"HintCount", GDM::HintCount, GDM::HintCount, 3},
    {"Templvl", GDM::Templvl, GDM::Templvl, 0},
    {"ChallengeLevel", GDM::ChallengeLevel, GDM::ChallengeLevel, 1},
    {"LoadingLevelChallenge", GDM::LoadingLevelChallenge, GDM::LoadingLevelChallenge, 1},
    {"LastChallengeDay", GDM::LastChallengeDay, GDM::LastChallengeDay, -1},
};

// Needs a store in which none of these keys is set. It is used both at first start and after a
// clear, so the two states must read alike. The advertising ids and the privacy link are compared
// with the engine's settings, their source while nothing is stored.
void ExpectFreshInstall() {
  for (const IntProperty& p : kIntProperties) EXPECT_EQ(p.get(), p.fresh) << p.key;
  EXPECT_EQ(GDM::UserName(), "");
  EXPECT_FALSE(GDM::UserGiveRating());
  EXPECT_FALSE(GDM::LastRateShowDate().has_value());
  for (const IntKey& k : {StoreKeys::IsMusicOn, StoreKeys::IsSoundOn, StoreKeys::IsVibrationOn})
    EXPECT_TRUE(PrefManager::GetBool(k.name, k.missing == 1)) << k.name;
  EXPECT_EQ(PrefManager::GetInt(StoreKeys::CurrentDay.name, StoreKeys::CurrentDay.missing), 1);
  const engine::Settings& s = engine::Engine::Current().settings();
  EXPECT_EQ(CommanDataManager::AdMobAppOpenKey(), s.GetString(setting::AdAppOpenUnit));
  EXPECT_EQ(CommanDataManager::AdMobInterstitialId(), s.GetString(setting::AdInterstitialUnit));
  EXPECT_EQ(CommanDataManager::AdMobRewardId(), s.GetString(setting::AdRewardedUnit));
  EXPECT_EQ(CommanDataManager::AdMobBannerId(), s.GetString(setting::AdBannerUnit));
  EXPECT_EQ(CommanDataManager::AdMobNativeAdId(), s.GetString(setting::AdNativeUnit));
  EXPECT_EQ(CommanDataManager::IronSourceKey(), s.GetString(setting::AdMediationKey));
  EXPECT_EQ(CommanDataManager::PrivacyPolicyLink(), s.GetString(setting::PrivacyPolicyUrl));
  EXPECT_EQ(CommanDataManager::BannerDecider(), 0);
  EXPECT_EQ(CommanDataManager::InterstitialDecider(), 0);
  EXPECT_EQ(CommanDataManager::RewardAdDecider(), 0);
}

using PlayerState = StateTest;

TEST_F(PlayerState, AFreshInstallReadsTheDefaults) {
  ExpectFreshInstall();
  // Defaults must not be stored by reading them, or a later change of a default would not reach a
  // player who had only read it.
  EXPECT_EQ(app->prefs().size(), 0u) << "reading a default writes nothing";
}

TEST_F(PlayerState, EveryPropertyWritesItsOwnKeyAndSurvivesARestart) {
  // Each property gets a different value, starting at 1001, so two properties that shared a key
  // would show up as a wrong value on reading. The loop after the restart counts again from the
  // same start and must walk the table in the same order. The values also have to lie within the
  // counters' bounds, since a clamped one would not match.
  int value = 1000;
  for (const IntProperty& p : kIntProperties) p.set(++value);
  GDM::UserName("Ada");
  GDM::UserGiveRating(true);
  Restart();
  value = 1000;
  for (const IntProperty& p : kIntProperties) {
    EXPECT_EQ(p.get(), ++value) << p.key;
    EXPECT_EQ(PrefManager::GetInt(p.key, -1), value) << p.key;
  }
  EXPECT_EQ(PrefManager::GetString("UserName", ""), "Ada");
  EXPECT_EQ(PrefManager::GetInt("UserGiveRating", -1), 1);
}

TEST_F(PlayerState, SettersStoreExactlyTheValueGiven) {
  // A negative balance is kept as it is: the setter does not raise it to 0.
  GDM::Coin(-250);
  EXPECT_EQ(GDM::Coin(), -250);
  GDM::life(0);
  EXPECT_EQ(GDM::life(), 0) << "0 is a value, not a missing key";
}

// Every counter the game adds to stays within its stated bound: a sum past it saturates,
// and a stored value past it (written by hand or by another build) reads as the bound,
// with one log line, stored back so the line is not repeated.
TEST_F(PlayerState, CountersSaturateAtTheirBoundsAndOutOfRangeStoresAreClamped) {
  constexpr int kIntMax = std::numeric_limits<int>::max();
  const struct {
    const char* key;
    int bound;
  } counters[] = {
      {"Coin", Counters::kMaxCoins},       {"Screw", Counters::kMaxScrews},   {"TotalScrew", Counters::kMaxScrews},
      {"CurrentHomeScrew", Counters::kMaxScrews}, {"Boxes", Counters::kMaxBoosters}, {"Holes", Counters::kMaxBoosters},
      {"Hammers", Counters::kMaxBoosters}, {"Undo", Counters::kMaxBoosters}, {"ScrewDriver", Counters::kMaxBoosters},
      {"life", Counters::kMaxLives},       {"LevelNo", Counters::kMaxLevelNumber},
  };
  for (const auto& c : counters) {
    // Written straight to the store, so that the value out of range is first met by the read
    // below.
    app->prefs().SetInt(c.key, kIntMax);
    LogCapture log;
    EXPECT_EQ(PrefManager::GetInt(c.key, 0), c.bound) << c.key;
    // The second read finds the bound that the first one stored back, so it has nothing to clamp
    // or log.
    EXPECT_EQ(PrefManager::GetInt(c.key, 0), c.bound) << c.key;
    EXPECT_EQ(app->prefs().GetInt(c.key), c.bound) << c.key << " is stored back clamped";
    const std::string text = log.text();
    EXPECT_NE(text.find(std::string("\"") + c.key + "\" 2147483647 is outside"), std::string::npos) << text;
    // The first and the last newline are at the same place only when there is no more than one
    // line.
    EXPECT_EQ(text.find('\n'), text.rfind('\n')) << "one line: " << text;
    // The counter is at its bound here, so a plain int sum with the largest int would overflow.
    // Add stops at the largest int instead, and the value read back is again the bound.
    PrefManager::SetInt(c.key, Counters::Add(PrefManager::GetInt(c.key, 0), kIntMax));
    EXPECT_EQ(PrefManager::GetInt(c.key, 0), c.bound) << c.key << " saturates";
    // The range is symmetric: the smallest int reads as minus the bound, not as 0.
    PrefManager::SetInt(c.key, std::numeric_limits<int>::min());
    EXPECT_EQ(PrefManager::GetInt(c.key, 0), -c.bound) << c.key;
  }
  // Add knows nothing of a counter's own bound; it stops only at the ends of int. The tighter
  // bound belongs to the key.
  EXPECT_EQ(Counters::Add(kIntMax, 1), kIntMax);
  EXPECT_EQ(Counters::Add(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
  app->prefs().SetInt("HintCount", kIntMax);
  EXPECT_EQ(PrefManager::GetInt("HintCount", 0), kIntMax) << "not a counter the game adds to";
}

TEST_F(PlayerState, ABooleanIsTrueOnlyForOne) {
  // The fallback of true matters for the rows 0, 2 and -1: a stored value that is not 1 reads as
  // false, and the fallback counts only when the key is missing.
  for (auto [stored, expected] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
    PrefManager::SetInt("UserGiveRating", stored);
    EXPECT_EQ(GDM::UserGiveRating(), expected) << stored;
    EXPECT_EQ(PrefManager::GetBool("UserGiveRating", true), expected) << stored;
  }
  EXPECT_TRUE(PrefManager::GetBool("absent", true));
  EXPECT_FALSE(PrefManager::GetBool("absent", false));
  PrefManager::SetBool("flag", true);
  EXPECT_EQ(PrefManager::GetInt("flag", -1), 1);
}

TEST_F(PlayerState, ClearForgetsEveryKeyIncludingTheAdvertisingSettings) {
  for (const IntProperty& p : kIntProperties) p.set(77);
  GDM::UserName("Ada");
  GDM::LastRateShowDate(std::chrono::system_clock::now());
  PrefManager::SetInt("LevelNo", 12);
  CommanDataManager::AdMobRewardId("/1,2/remote");
  CommanDataManager::PrivacyPolicyLink("https://remote.example/privacy");
  CommanDataManager::BannerDecider(3);
  // Called for its side effect: the first read stores the current time, which gives Clear one more
  // key to remove.
  CommanDataManager::lastshowdailyreward();
  PrefManager::Clear();
  ExpectFreshInstall();
  // The second check, after a restart, shows that the keys are gone from the store file and not
  // just from memory.
  Restart();
  ExpectFreshInstall();
}

TEST_F(PlayerState, DeleteKeyRemovesOnlyThatKey) {
  GDM::Coin(5);
  GDM::life(2);
  PrefManager::DeleteKey("Coin");
  EXPECT_FALSE(PrefManager::HasKey("Coin"));
  EXPECT_EQ(GDM::Coin(), 100);
  EXPECT_EQ(GDM::life(), 2);
}

TEST_F(PlayerState, LastRateShowDateRoundTripsToTheSecond) {
  const DateTime when = std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} + std::chrono::hours(9) +
                        std::chrono::seconds(7);
  // The 400 ms are there to be lost: the date is kept to the second, so the value read back is the
  // moment without them.
  GDM::LastRateShowDate(when + std::chrono::milliseconds(400));
  EXPECT_EQ(GDM::LastRateShowDate(), when);
}

TEST_F(PlayerState, ShareMessageEndsWithTheStorePageOfThisApp) {
  app->settings().Set(setting::StorePagePrefix, "https://store.example/app?id=");
  app->settings().Set(setting::PackageId, "com.tornel.test");
  EXPECT_THAT(GDM::ShareMessage(),
              ::testing::AllOf(::testing::StartsWith("Ready for a fun and challenging game? "),
                               ::testing::EndsWith("start playing: https://store.example/app?id=com.tornel.test")));
}

TEST_F(PlayerState, CreationTurnsMultiTouchOffAndGrantsHintsOnlyInTestMode) {
  // The order matters: the plain component comes first, because the hint count granted in test
  // mode stays in the store and would make the check for a missing key fail. The fallback of true
  // shows that multi-touch was really set to false.
  Spawn<GDM>();
  EXPECT_FALSE(app->settings().GetBool(setting::MultiTouch, true));
  EXPECT_FALSE(PrefManager::HasKey("HintCount"));
  // testMode has to be set through the scene data callback, which runs while activation is held;
  // set on the returned component, it would come after Awake.
  Spawn<GDM>([](GDM& g) { g.testMode = true; });
  EXPECT_EQ(GDM::HintCount(), 5000);
}

TEST_F(PlayerState, CommanDataManagerKeysArePrefixedByTheClassName) {
  EXPECT_EQ(CommanDataManager::GetKeyName("CommanDataManager", "AdMobAppOpenKey"),
            "CommanDataManager_AdMobAppOpenKey");
  CommanDataManager::AdMobAppOpenKey("/9,8/remote_open");
  CommanDataManager::InterstitialDecider(4);
  EXPECT_EQ(PrefManager::GetString("CommanDataManager_AdMobAppOpenKey", ""), "/9,8/remote_open");
  EXPECT_EQ(PrefManager::GetInt("CommanDataManager_InterstitialDecider", -1), 4);
  EXPECT_EQ(CommanDataManager::AdMobAppOpenKey(), "/9,8/remote_open");
}

TEST_F(PlayerState, LastShowDailyRewardStoresTheFirstReadAndKeepsIt) {
  // Rounded down because the stored moment has whole seconds only. With a start at 10.7 s the
  // value read would be 10 s, which is earlier than an unrounded start.
  const auto before = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const DateTime first = CommanDataManager::lastshowdailyreward();
  EXPECT_GE(first, before);
  EXPECT_LE(first, std::chrono::system_clock::now());
  ASSERT_TRUE(PrefManager::HasKey("CommanDataManager_lastshowdailyreward"));
  Restart();
  EXPECT_EQ(CommanDataManager::lastshowdailyreward(), first);
}

TEST_F(PlayerState, AnUnreadableLastShowDailyRewardIsReplacedByNow) {
  PrefManager::SetString("CommanDataManager_lastshowdailyreward", "not a date");
  const DateTime read = CommanDataManager::lastshowdailyreward();
  // The time returned must also be the one stored in place of the bad text, or the next read would
  // give a different moment.
  EXPECT_EQ(DateTimeText::Parse(PrefManager::GetString("CommanDataManager_lastshowdailyreward", "")), read);
}

}  // namespace
