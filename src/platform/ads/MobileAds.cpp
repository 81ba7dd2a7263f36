/*
 * Runs the SDK's work in step with the engine's frames. The static calls find the module of the
 * current engine and queue initialisations, loads and, if so set, events; OnFrameStart finishes
 * what has come due. Initialisation fills the inventory, and a load then picks an ad from it for
 * its callback. Without a module, Initialize and Load report the failure at once and Raise runs
 * the event directly.
 */
#include "platform/ads/MobileAds.h"

#include <spdlog/spdlog.h>

#include "platform/Settings.h"
#include "platform/ads/AdSettings.h"

namespace engine::ads {
namespace {

// A load that is due within this much of its time counts as due: the fixed step is a float.
constexpr double kTimeTolerance = 1e-6;

std::string_view FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "app_open";
  }
  return "";
}

std::shared_ptr<FullScreenAd> MakeAd(AdFormat format, HouseAd content, ResponseInfo response) {
  switch (format) {
    case AdFormat::Interstitial:
      return std::make_shared<InterstitialAd>(format, std::move(content), std::move(response));
    case AdFormat::Rewarded:
      return std::make_shared<RewardedAd>(format, std::move(content), std::move(response));
    case AdFormat::AppOpen:
      return std::make_shared<AppOpenAd>(format, std::move(content), std::move(response));
  }
  return nullptr;
}

const Settings& CurrentSettings() { return Engine::Current().settings(); }

}  // namespace

MobileAds::MobileAds(const FrameClock& clock) : clock_(clock) {}

MobileAds* MobileAds::Find() { return Engine::HasCurrent() ? Engine::Current().GetModule<MobileAds>() : nullptr; }

void MobileAds::Initialize(InitializationCallback callback) {
  MobileAds* sdk = Find();
  if (!sdk) {
    spdlog::error("MobileAds::Initialize: the engine has no MobileAds module; add one before initialising");
    if (callback) callback(std::nullopt);
    return;
  }
  sdk->inits_.push_back({sdk->clock_.frameCount, std::move(callback)});
}

// Applies to events raised from now on. Turning it off does not strand queued events, since
// OnFrameStart delivers them whatever the option says.
void MobileAds::SetRaiseAdEventsOnMainThread(bool on) {
  if (MobileAds* sdk = Find())
    sdk->raiseOnMainThread_ = on;
  else
    spdlog::warn("MobileAds::SetRaiseAdEventsOnMainThread: the engine has no MobileAds module; option ignored");
}

void MobileAds::SetAppPauseOnBackground(bool on) {
  if (MobileAds* sdk = Find())
    sdk->pauseOnBackground_ = on;
  else
    spdlog::warn("MobileAds::SetAppPauseOnBackground: the engine has no MobileAds module; option ignored");
}

void MobileAds::Load(AdFormat format, const std::string& adUnitId, LoadCallback<FullScreenAd> callback) {
  MobileAds* sdk = Find();
  if (!sdk) {
    callback(nullptr, AdError{AdErrorCode::InternalError, "The engine has no MobileAds module; add one first."});
    return;
  }
  const double seconds = CurrentSettings().GetDouble(setting::LoadSeconds, setting::kDefaultLoadSeconds);
  // The delay runs in unscaled time, so slowing the game does not stretch it: at time 10 with a
  // delay of 0.5 the load is due at 10.5.
  sdk->loads_.push_back(
      {format, adUnitId, sdk->clock_.frameCount, sdk->clock_.unscaledTime + seconds, std::move(callback)});
}

void MobileAds::Raise(std::function<void()> event) {
  MobileAds* sdk = Find();
  if (sdk && sdk->raiseOnMainThread_)
    sdk->events_.push_back(std::move(event));
  else
    event();
}

void MobileAds::OnFrameStart() {
  appState_.Deliver();
  // Callbacks may start further work; what they start waits for a later frame.
  std::vector<PendingInit> inits;
  // Due entries are moved to a local list before a callback runs, because a callback may call
  // Initialize and grow the member list.
  std::erase_if(inits_, [&](PendingInit& i) {
    if (!Due(i.frame)) return false;
    inits.push_back(std::move(i));
    return true;
  });
  // Initialisations finish before loads, so a load due in the same frame already finds the
  // inventory.
  for (const PendingInit& i : inits) CompleteInit(i.callback);

  std::vector<PendingLoad> loads;
  std::erase_if(loads_, [&](PendingLoad& l) {
    if (!Due(l.frame) || clock_.unscaledTime + kTimeTolerance < l.dueAt) return false;
    loads.push_back(std::move(l));
    return true;
  });
  for (PendingLoad& l : loads) CompleteLoad(l);
  // Comes last, so that events queued by the callbacks above, such as those of a load callback
  // that shows its ad, still go out in this frame.
  DeliverEvents();
}

// A failure leaves an earlier inventory and initialized_ as they were, so loads go on working
// after a failed second initialisation.
void MobileAds::CompleteInit(const InitializationCallback& callback) {
  std::optional<InitializationStatus> status;
  const std::string configured = CurrentSettings().GetString(setting::Inventory);
  const std::filesystem::path file = configured.empty() ? DefaultInventoryFile() : std::filesystem::path(configured);
  std::string error;
  if (CurrentSettings().GetBool(setting::FailInit, false)) {
    spdlog::warn("MobileAds: initialisation failed on purpose (setting {} is on)", setting::FailInit);
  } else if (auto ads = LoadHouseAds(file, error)) {
    inventory_ = std::move(*ads);
    initialized_ = true;
    status.emplace();
    status->adapters[std::string(kHouseAdapter)] = {AdapterStatus::State::Ready,
                                                    std::to_string(inventory_.size()) + " house ads", 0};
  } else {
    spdlog::error("MobileAds: initialisation failed: {}; fix the file or the setting {}", error, setting::Inventory);
  }
  if (callback) callback(std::move(status));
}

void MobileAds::CompleteLoad(PendingLoad& load) {
  std::optional<AdError> error;
  // Judged when the load comes due, not when it was requested, so a Load called before
  // initialisation finished can still succeed.
  if (!initialized_)
    error = AdError{AdErrorCode::InvalidRequest, "The SDK is not initialised; call MobileAds::Initialize first."};
  else if (load.adUnitId.empty())
    error = AdError{AdErrorCode::InvalidRequest, "The ad unit ID is empty."};
  else if (CurrentSettings().GetBool(setting::FailLoad, false))
    error = AdError{AdErrorCode::NoFill, "No fill."};
  if (error) {
    load.callback(nullptr, std::move(error));
    return;
  }
  // Takes the ads in turn, with one counter for all formats: three ads go round as 0, 1, 2, 0. The
  // list is not empty here, as LoadHouseAds refuses an empty one.
  const HouseAd& content = inventory_[nextAd_++ % inventory_.size()];
  ResponseInfo response{"house-" + std::string(FormatName(load.format)) + "-" + std::to_string(nextResponse_++),
                        std::string(kHouseAdapter), content.title};
  load.callback(MakeAd(load.format, content, std::move(response)), std::nullopt);
}

void MobileAds::DeliverEvents() {
  std::vector<std::function<void()>> events;
  // Swapped out first, so an event queued by a handler waits for the next frame instead of growing
  // the list being walked.
  events.swap(events_);
  for (auto& e : events) e();
}

}  // namespace engine::ads
