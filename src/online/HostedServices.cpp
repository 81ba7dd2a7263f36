/*
 * Brings up analytics, remote configuration and push messaging, and spreads the fetched
 * configuration through the game. Start checks the modules and runs InitializeHostedServices,
 * which sets the defaults and the check before FetchRemoteConfig asks for values. The fetch ends
 * in a callback that activates the result and calls ApplyConfiguration, which turns the text of
 * one parameter into the public fields, stores the ad identifiers and notifies the listeners. The
 * logging functions stand apart from that chain and look up the analytics module on each call.
 */
#include "online/HostedServices.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "online/RemoteConfigData_.h"
#include "platform/services/Analytics.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/RemoteConfig.h"
#include "state/CommanDataManager.h"

namespace {

constexpr std::string_view kWelcomeParameter = "welcome_message";
// The whole game configuration travels as one text under this key; the check on fetched values and
// ApplyConfiguration must both read the same one.
constexpr std::string_view kDataParameter = "data";
constexpr std::string_view kGeneralTopic = "general";

void Send(std::string_view name, const nlohmann::json& params) {
  if (auto* analytics = engine::Analytics::Find()) analytics->LogEvent(name, params);
}

void SendLevel(std::string_view name, int levelNumber, std::string_view outcome) {
  Send(name, {{"level_number", levelNumber}});
  spdlog::info("Level {} {}.", levelNumber, outcome);
}

}  // namespace

std::string_view ServiceStatusName(HostedServices::ServiceStatus status) {
  switch (status) {
    case HostedServices::ServiceStatus::Available: return "Available";
    case HostedServices::ServiceStatus::UnavailableMissing: return "UnavailableMissing";
    case HostedServices::ServiceStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumeration. The names are literals, so the returned view
  // stays valid for the whole run.
  return "UnavailableOther";
}

// Analytics is left out of the test because the chain can run without it, while the other two
// modules are required. A copy that is not registered returns first and keeps its initial status.
void HostedServices::Start() {
  if (!registered()) return;
  // The stand-in services have nothing to repair: the check is that their modules are there.
  dependencyStatus = engine::RemoteConfig::Find() && engine::PushMessaging::Find() ? ServiceStatus::Available
                                                                                    : ServiceStatus::UnavailableMissing;
  if (dependencyStatus != ServiceStatus::Available) {
    spdlog::error("HostedServices: could not resolve all service dependencies: {}",
                  ServiceStatusName(dependencyStatus));
    return;
  }
  InitializeHostedServices();
}

void HostedServices::InitializeHostedServices() {
  // Filled before anything else in the chain. The code below tests analytics for null but uses
  // remoteConfig and messaging directly, relying on the check in Start.
  servicesApp = {engine::Analytics::Find(), engine::RemoteConfig::Find(), engine::PushMessaging::Find()};
  // Playing offline is the normal desktop case: say which stand-ins serve, once.
  if (servicesApp.remoteConfig->offline())
    spdlog::info("HostedServices: offline; local services: remote configuration from the bundled document, "
                 "analytics and crash lines {}, push messages on this device",
                 servicesApp.analytics ? "in " + servicesApp.analytics->eventsFile().parent_path().string()
                                       : std::string("not recorded (no data folder)"));
  if (servicesApp.analytics) {
    servicesApp.analytics->SetEventsEnabled(true);
    spdlog::info("Analytics initialized.");
  } else {
    spdlog::info("Analytics: no data folder in this run; events and crash lines are not recorded");
  }

  // The handlers may be called after this component is gone, so they hold a Ref and test it before
  // each use.
  const engine::Ref<HostedServices> self(this);
  servicesApp.messaging->Listen(
      [self](const std::string& token) {
        if (self) self->OnTokenReceived(token);
      },
      [self](const engine::PushMessage& message) {
        if (self) self->OnMessageReceived(message);
      });
  // Subscribed after Listen, so the handlers are in place before the topic can bring a message.
  servicesApp.messaging->Subscribe(kGeneralTopic, [] { spdlog::info("Subscribed to general topic"); });

  // One minute for a fetch and one hour between fetches; FetchRemoteConfig passes its own cache
  // age of 0 and so is not held back by the hour.
  servicesApp.remoteConfig->SetConfigSettings(
      {.fetchTimeout = std::chrono::milliseconds(60000), .minimumFetchInterval = std::chrono::milliseconds(3600000)});
  spdlog::info("Remote Config settings updated.");
  servicesApp.remoteConfig->SetDefaults({{std::string(kWelcomeParameter), std::string(kWelcomeDefault)}});
  // A fetched "data" that would not apply is refused before it can replace the last one.
  servicesApp.remoteConfig->SetCheck([](const engine::RemoteConfig::Parameters& fetched) -> std::optional<std::string> {
    const auto data = fetched.find(kDataParameter);
    // A missing or empty "data" counts as no fault. It does no harm later, because
    // ApplyConfiguration returns on an empty text before it touches a field.
    if (data == fetched.end() || data->second.empty()) return std::nullopt;
    return RemoteConfigData_::Fault(data->second);
  });
  spdlog::info("Remote Config default values set.");
  // Comes after the defaults and the check, so both already hold when the answer arrives.
  FetchRemoteConfig();

  // Does not wait for the configuration.
  if (servicesApp.analytics) {
    servicesApp.analytics->SetCrashesEnabled(true);
    spdlog::info("Crash reporting initialized.");
  }
  RequestNotificationPermission();
}

void HostedServices::FetchRemoteConfig() {
  engine::RemoteConfig* config = servicesApp.remoteConfig;
  // A zero cache age asks the server whatever the minimum interval. The outcome is not
  // read: after a failure, activation leaves the values last activated on this device.
  const engine::Ref<HostedServices> self(this);
  config->Fetch(std::chrono::milliseconds(0), [self, config](const engine::FetchResult&) {
    if (!self) return;
    spdlog::info("Remote Config fetch completed.");
    // Activation has to come before ApplyConfiguration, which reads the values back through the
    // module and not from the fetch result.
    config->Activate();
    spdlog::info("Remote Config activated.");
    self->ApplyConfiguration();
  });
}

// Works all or nothing: an empty or unparsable text returns before the first assignment, so the
// fields, the stored identifiers and configurationApplied stay as they were and no callback runs.
void HostedServices::ApplyConfiguration() {
  const engine::RemoteConfig& config = *servicesApp.remoteConfig;
  spdlog::info("Welcome message: {}", config.GetString(kWelcomeParameter));
  const std::string text = config.GetString(kDataParameter);
  if (text.empty()) return;
  const std::optional<RemoteConfigData_> record = RemoteConfigData_::Parse(text);
  if (!record) return;

  // Every field, also those whose key was missing: an omitted key resets its field.
  const RemoteConfigData_::Data& d = record->data;
  // Copied by hand because several names differ between record and component, such as app_update
  // and appUpdate. A new configuration field needs its own line here to reach the game.
  method = d.method;
  appUpdate = d.app_update;
  appCancel = d.app_cancel;
  is_review = d.is_review;
  googleInt = d.google_int;
  googleReward = d.google_reward;
  googleOpen = d.google_open;
  applovinInt = d.applovin_int;
  applovinBanner = d.applovin_banner;
  applovinNative = d.applovin_native;
  isAdActive = d.is_ad_active;
  is_rewardad_active = d.is_rewardad_active;
  is_leaderboad = d.is_leaderboad;
  adCounter = d.ad_counter;
  review_level = d.review_level;
  reward_tools = d.reward_tools;
  Coin_tools = d.Coin_tools;
  videoreward = d.videoreward;
  interstitialLevel = d.interstitial_level;
  adGapSeconds = d.ad_gap_seconds;
  undoadsbtn = d.undoadsbtn;
  boxadsbtn = d.boxadsbtn;
  holeadsbtn = d.holeadsbtn;
  hammeradsbtn = d.hammeradsbtn;

  // Stored before the callbacks run, so a callback that reads the identifiers from the settings
  // finds the new ones. The applovin identifiers stay in the fields alone.
  CommanDataManager::AdMobInterstitialId(googleInt);
  CommanDataManager::AdMobAppOpenKey(googleOpen);
  CommanDataManager::AdMobRewardId(googleReward);
  // Set once the fields are complete and before the callbacks, so code that tests it never reads
  // half a configuration.
  configurationApplied = true;

  // A copy, so a callback may add or remove callbacks.
  const auto callbacks = onConfigurationApplied;
  // Calling an empty std::function throws, hence the test. A callback added during this loop is
  // first called at the next configuration.
  for (const auto& callback : callbacks)
    if (callback) callback(*this);
}

void HostedServices::RequestNotificationPermission() {
  spdlog::info("Notification permission: nothing to ask on this platform");
}

void HostedServices::OnTokenReceived(const std::string& /*token*/) {
  spdlog::info("Push registration token received.");
}

// Logs the sender alone; the content of the message is not used.
void HostedServices::OnMessageReceived(const engine::PushMessage& message) {
  spdlog::info("Received a new message from: {}", message.from);
}

void HostedServices::StartLevel(int levelNumber) { SendLevel("level_start", levelNumber, "started"); }

void HostedServices::CompleteLevel(int levelNumber) { SendLevel("level_complete", levelNumber, "completed"); }

void HostedServices::FailLevel(int levelNumber) { SendLevel("level_fail", levelNumber, "failed"); }

void HostedServices::LogScreenView(std::string screenName) {
  Send("screen_view", {{"screen_name", std::move(screenName)}});
}

void HostedServices::LogAdImpression(std::string adType) {
  Send("ad_impression", {{"ad_type", std::move(adType)}});
}

void HostedServices::LogAdClick(std::string adType) { Send("ad_click", {{"ad_type", std::move(adType)}}); }

void HostedServices::LogCrash(std::string message) {
  if (auto* analytics = engine::Analytics::Find()) analytics->LogCrash(message);
}
