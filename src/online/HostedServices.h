#pragma once
// The game's one door to the hosted app services: analytics, remote configuration, push
// messaging and crash reporting (the engine's stand-in modules Analytics, RemoteConfig and
// PushMessaging). One instance lives for the whole run (see scenes/PersistentServices.h).
// When it starts it runs the services' start-up chain once:
//
//   dependency check -> analytics on -> push handlers -> topic "general"
//   -> remote-configuration settings -> defaults -> fetch -> activate -> apply
//   (crash reporting on and the notification permission right after the fetch is asked)
//
// Applying copies the configuration into the fields below, stores the three advertising
// unit identifiers in the player's advertising settings (CommanDataManager) and then runs
// onConfigurationApplied. Screens opened earlier have read the initial values; the
// callbacks push the late ones where they are shown.
//
// The logging operations are static and write through the engine's Analytics module,
// because their callers (level set-up, screens, advertisement handlers) also run in scenes
// that hold no HostedServices object, such as test scenes. Without an Analytics module the
// event is dropped; the level lines are logged either way.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/SingletonComponent.h"

namespace engine {
class Analytics;
class PushMessaging;
class RemoteConfig;
struct PushMessage;
}  // namespace engine

class HostedServices : public SingletonComponent<HostedServices> {
 public:
  // Whether the service modules this run needs are there.
  enum class ServiceStatus { Available, UnavailableMissing, UnavailableOther };
  // The engine's service modules, taken when the chain starts; the engine owns them and
  // outlives every frame in which the component runs. Analytics may be null: a run that
  // keeps nothing on disk records no events.
  struct ServicesApp {
    engine::Analytics* analytics = nullptr;
    engine::RemoteConfig* remoteConfig = nullptr;
    engine::PushMessaging* messaging = nullptr;
  };

  static constexpr std::string_view kWelcomeDefault = "Welcome to Tornel!";

  ServiceStatus dependencyStatus = ServiceStatus::UnavailableOther;
  ServicesApp servicesApp;

  // Whether a configuration has been applied in this run: a screen built afterwards reads
  // the fields below as they are, one built before has been pushed the values.
  bool configurationApplied = false;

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
  int interstitialLevel = 0;      // levels won before the first interstitial may show
  int adGapSeconds = 0;           // least seconds between two full-screen advertisements
  bool undoadsbtn = false;        // show the boosters' watch-an-ad buttons
  bool boxadsbtn = false;
  bool holeadsbtn = false;
  bool hammeradsbtn = false;

  // Run in order, on the main thread, after each applied configuration (fields copied,
  // identifiers stored). Empty by default. The advertising facade, the leaderboard gate,
  // the shop's advertisement offer and a loaded level's booster buttons attach here, in
  // that order; each callback checks that its target still exists.
  std::vector<std::function<void(const HostedServices&)>> onConfigurationApplied;

  // Desktop and other platforms without a run-time permission prompt: logs that nothing
  // is asked.
  void RequestNotificationPermission();
  // Push-messaging handlers. The token is a credential and is never logged.
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const engine::PushMessage& message);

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

 protected:
  // The first instance runs the chain; a later copy does nothing.
  void Start() override;

 private:
  // The service set-up: analytics, push handlers and topic, remote-configuration settings
  // and defaults followed by the fetch, crash reporting, notification permission. Runs
  // once the dependency check passed.
  void InitializeHostedServices();
  // Fetches whatever the minimum interval, activates (a failed fetch activates nothing new,
  // leaving the values last activated on this device) and applies.
  void FetchRemoteConfig();
  void ApplyConfiguration();
};

// "Available", "UnavailableMissing", "UnavailableOther".
std::string_view ServiceStatusName(HostedServices::ServiceStatus status);
