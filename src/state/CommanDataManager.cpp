/*
 * Backs each property with two overloads over one key: the getter takes no argument, the setter
 * takes the new value. Small helpers add the class prefix and hand the key to PrefManager, so both
 * overloads must spell the property name alike or a written value is never read back. Nothing is
 * cached here. The date-time goes through the text helpers too, and reading it can write the
 * store.
 */
#include "state/CommanDataManager.h"

#include <spdlog/spdlog.h>

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "state/PrefManager.h"

using Manager::PrefManager;
namespace setting = engine::setting;

namespace {

std::string Key(std::string_view property) {
  return CommanDataManager::GetKeyName("CommanDataManager", property);
}

// The engine setting is looked up on every call, even when the store holds a value, because it is
// passed as the fallback. It is not written back here, so a changed setting shows through until a
// value is stored.
std::string ReadText(std::string_view property, std::string_view defaultSetting) {
  return PrefManager::GetString(Key(property),
                                engine::Engine::Current().settings().GetString(defaultSetting));
}
void WriteText(std::string_view property, std::string_view value) {
  PrefManager::SetString(Key(property), value);
}
// The prefixed key, such as "CommanDataManager_BannerDecider", matches no counter name, so
// PrefManager applies no bound to these integers.
int ReadInt(std::string_view property) { return PrefManager::GetInt(Key(property), 0); }
void WriteInt(std::string_view property, int value) { PrefManager::SetInt(Key(property), value); }

}  // namespace

std::string CommanDataManager::GetKeyName(std::string_view mainClassName, std::string_view objectName) {
  std::string key(mainClassName);
  key += '_';
  key += objectName;
  return key;
}

std::string CommanDataManager::AdMobAppOpenKey() { return ReadText("AdMobAppOpenKey", setting::AdAppOpenUnit); }
void CommanDataManager::AdMobAppOpenKey(std::string_view value) { WriteText("AdMobAppOpenKey", value); }
std::string CommanDataManager::AdMobInterstitialId() { return ReadText("AdMobInterstitialId", setting::AdInterstitialUnit); }
void CommanDataManager::AdMobInterstitialId(std::string_view value) { WriteText("AdMobInterstitialId", value); }
std::string CommanDataManager::AdMobRewardId() { return ReadText("AdMobRewardId", setting::AdRewardedUnit); }
void CommanDataManager::AdMobRewardId(std::string_view value) { WriteText("AdMobRewardId", value); }
std::string CommanDataManager::AdMobBannerId() { return ReadText("AdMobBannerId", setting::AdBannerUnit); }
void CommanDataManager::AdMobBannerId(std::string_view value) { WriteText("AdMobBannerId", value); }
std::string CommanDataManager::AdMobNativeAdId() { return ReadText("AdMobNativeAdId", setting::AdNativeUnit); }
void CommanDataManager::AdMobNativeAdId(std::string_view value) { WriteText("AdMobNativeAdId", value); }
std::string CommanDataManager::IronSourceKey() { return ReadText("IronSourceKey", setting::AdMediationKey); }
void CommanDataManager::IronSourceKey(std::string_view value) { WriteText("IronSourceKey", value); }
std::string CommanDataManager::PrivacyPolicyLink() { return ReadText("PrivacyPolicyLink", setting::PrivacyPolicyUrl); }
void CommanDataManager::PrivacyPolicyLink(std::string_view value) { WriteText("PrivacyPolicyLink", value); }
int CommanDataManager::BannerDecider() { return ReadInt("BannerDecider"); }
void CommanDataManager::BannerDecider(int value) { WriteInt("BannerDecider", value); }
int CommanDataManager::InterstitialDecider() { return ReadInt("InterstitialDecider"); }
void CommanDataManager::InterstitialDecider(int value) { WriteInt("InterstitialDecider", value); }
int CommanDataManager::RewardAdDecider() { return ReadInt("RewardAdDecider"); }
void CommanDataManager::RewardAdDecider(int value) { WriteInt("RewardAdDecider", value); }

// An absent or unreadable text is replaced by the current time, so later calls return that same
// moment rather than a moving one. Only the unreadable text is logged.
DateTime CommanDataManager::lastshowdailyreward() {
  const std::string text = PrefManager::GetString(Key("lastshowdailyreward"), "");
  if (auto stored = DateTimeText::Parse(text)) return *stored;
  if (!text.empty())
    spdlog::warn("CommanDataManager::lastshowdailyreward: the stored date-time does not parse; "
                 "replacing it with the current time");
  // Format drops fractions of a second, so the time is floored first; otherwise this first result
  // would differ from what the next read parses.
  const DateTime now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  lastshowdailyreward(now);
  return now;
}
void CommanDataManager::lastshowdailyreward(DateTime value) {
  WriteText("lastshowdailyreward", DateTimeText::Format(value));
}
