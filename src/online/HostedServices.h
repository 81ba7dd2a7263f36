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
