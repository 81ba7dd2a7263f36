#pragma once
// The daily rewards and the prize wheel on the home map, over the screens' fixture: a wall
// clock the test sets (CalendarDays' injectable one), a fixed time zone, and the rewarded
// ads of the advertising stand-in loaded and paying after a short countdown, or failing to
// load, as a case asks.

#include <chrono>
#include <string>

#include "ads/RewardedAdController.h"
#include "platform/Settings.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/HouseAdView.h"
#include "platform/ads/MobileAds.h"
#include "screens/ScreensFixture.h"
#include "state/CalendarDays.h"
#include "state/GeneralDataManager.h"
#include "support/InZone.h"

class RewardsTest : public ScreensTest {
 protected:
  static constexpr double kAdRewardSeconds = 0.2;

  RewardsTest() { CalendarDays::Clock = [this] { return now; }; }
  ~RewardsTest() override { CalendarDays::Clock = nullptr; }

  // The moment `h`:`mi` UTC on a day of March 2024.
  static DateTime March(unsigned day, int h, int mi = 0) {
    return std::chrono::sys_days{std::chrono::year{2024} / 3 / day} + std::chrono::hours(h) + std::chrono::minutes(mi);
  }

  // A rewarded ad loaded that earns its reward after kAdRewardSeconds; with `failing`, every
  // load fails instead (no ad is ever ready).
  void LoadRewardedAd(bool failing = false) {
    engine->settings().Set(engine::ads::setting::RewardSeconds, std::to_string(kAdRewardSeconds));
    engine->settings().Set(engine::ads::setting::FailLoad, failing ? "true" : "false");
    engine::ads::MobileAds::Initialize([](auto) {});
    Frames(2);
    RewardedAdController::Inst()->LoadAd();
    Frames(2);
  }
  engine::ads::HouseAdView* AdOnScreen() { return engine::FindObjectOfType<engine::ads::HouseAdView>(); }
  // Keeps the ad on screen `seconds`, then closes it as the player does, and lets the next load in.
  void WatchAd(double seconds) {
    Seconds(static_cast<float>(seconds));
    if (engine::ads::HouseAdView* ad = AdOnScreen()) ad->Close();
    Frames(3);
  }

  nlohmann::ordered_json Dump() { return automation->Execute("dump"); }

  InZone zone{kCentralEurope};
  DateTime now = March(5, 9);  // 10:00 in central Europe
};
