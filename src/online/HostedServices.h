#pragma once
// The game's one door to the hosted app services. For now it carries the logging
// operations the rest of the game calls: level start, completion and failure, screen
// views, advertisement impressions and clicks, crash-log lines.
//
// The operations are static and write through the engine's Analytics module, because
// their callers (the level set-up, screens, advertisement handlers) also run in scenes
// that hold no HostedServices object, such as test scenes. Without an Analytics module
// the event is dropped; the level lines are logged either way. The component itself is
// the singleton that lives for the whole run of the app.

#include <string>

#include "state/SingletonComponent.h"

class HostedServices : public SingletonComponent<HostedServices> {
 public:
  // --- the last applied remote configuration; false, 0 or empty until one is applied ---
  std::string method;
  bool appUpdate = false;
  bool appCancel = false;
  bool is_review = false;         // the home screen offers the rate-us screen
  std::string googleInt;          // advertising unit identifiers
  std::string googleReward;
  std::string googleOpen;
  std::string applovinInt;
  std::string applovinBanner;
  std::string applovinNative;
  bool isAdActive = false;        // master switch of interstitials and of the lives/countdown ad offers
  bool is_rewardad_active = false;  // the shop's rewarded coin offer
  bool is_leaderboad = false;     // false switches the leaderboard off
  int adCounter = 0;              // interstitial frequency
  int review_level = 0;           // level at which the rate-us screen is offered
  int reward_tools = 0;           // boosters one rewarded ad grants
  int Coin_tools = 0;             // boosters one coin purchase grants
  int videoreward = 0;            // coins the shop's rewarded ad grants
  bool undoadsbtn = false;        // show the boosters' watch-an-ad buttons
  bool boxadsbtn = false;
  bool holeadsbtn = false;
  bool hammeradsbtn = false;

  // "level_start" {"level_number": n}, logged "Level n started."
  static void StartLevel(int levelNumber);
  // "level_complete" {"level_number": n}, logged "Level n completed."
  static void CompleteLevel(int levelNumber);
  // "level_fail" {"level_number": n}, logged "Level n failed."
  static void FailLevel(int levelNumber);
  // "screen_view" {"screen_name": name}: "Home", "Shop", "Setting" and the like.
  static void LogScreenView(std::string screenName);
  // "ad_impression" / "ad_click" {"ad_type": type}: "AppOpen", "Interstitial" or "Rewarded".
  static void LogAdImpression(std::string adType);
  static void LogAdClick(std::string adType);
  // One line in the crash log.
  static void LogCrash(std::string message);
};
