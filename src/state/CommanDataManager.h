#pragma once
// Advertising-unit and link settings kept in the store under "CommanDataManager_<name>"
// keys. A missing text reads as the matching setting of the engine; a missing integer as
// 0. Callable whenever an engine exists; setters write through at once.

#include <string>
#include <string_view>

#include "state/DateTimeText.h"

class CommanDataManager {
 public:
  CommanDataManager() = delete;

  // `mainClassName` + "_" + `objectName`.
  static std::string GetKeyName(std::string_view mainClassName, std::string_view objectName);

  static std::string AdMobAppOpenKey();
  static void AdMobAppOpenKey(std::string_view value);
  static std::string AdMobInterstitialId();
  static void AdMobInterstitialId(std::string_view value);
  static std::string AdMobRewardId();
  static void AdMobRewardId(std::string_view value);
  static std::string AdMobBannerId();
  static void AdMobBannerId(std::string_view value);
  static std::string AdMobNativeAdId();
  static void AdMobNativeAdId(std::string_view value);
  static std::string IronSourceKey();
  static void IronSourceKey(std::string_view value);
  static std::string PrivacyPolicyLink();
  static void PrivacyPolicyLink(std::string_view value);
  static int BannerDecider();
  static void BannerDecider(int value);
  static int InterstitialDecider();
  static void InterstitialDecider(int value);
  static int RewardAdDecider();
  static void RewardAdDecider(int value);
  // The first read stores the current time (to the second) and returns it.
  static DateTime lastshowdailyreward();
  static void lastshowdailyreward(DateTime value);
};
