/*
 * Shows an app-open ad when the app returns from the background and discards ads that have grown
 * too old. Awake subscribes to the app state, a loaded ad gets its expiry in OnAdHeld, and
 * OnAppStateChanged measures the absence before it calls ShowAd. Loading, holding and replacing
 * the ad are left to the base class.
 */
#include "ads/AppOpenAdController.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "ads/AdsController.h"
#include "platform/ads/MobileAds.h"

using engine::ads::AppState;

namespace {
// The base keeps a reference to these texts, so they must outlive every controller.
const AdFormatTexts kTexts{
    {"AppOpen", "App open ad"},
    "Loading the app open ad.",
    "App open ad failed to load an ad with error : {}",
    "Unexpected error: App open ad load event fired with  null ad and null error.",
    "App open ad loaded with response : {}",
    "Showing app open ad.",
    "App open ad is not ready yet.",
    "Destroying app open ad.",
};
}  // namespace

// _appOpenAd is not yet constructed here; the base may only bind the reference.
AppOpenAdController::AppOpenAdController() : FullScreenAdController(kTexts, "tornel-house-app-open", _appOpenAd) {}

DateTime AppOpenAdController::Now() { return Clock ? Clock() : std::chrono::system_clock::now(); }

void AppOpenAdController::Awake() {
  SingletonComponent::Awake();
  // A later copy leaves the app state to the first, or one return would show two ads.
  if (!registered()) return;
  engine::ads::MobileAds* sdk = engine::ads::MobileAds::Find();
  if (!sdk) {
    spdlog::warn("AppOpenAdController: the engine has no MobileAds module; app-open ads will not follow the app state");
    return;
  }
  subscription_ =
      sdk->appState().AppStateChanged.AddListener([self = engine::Ref<AppOpenAdController>(this)](AppState state) {
        if (self) self->OnAppStateChanged(state);
      });
  subscribed_ = true;
}

void AppOpenAdController::OnDestroy() {
  // A copy that never subscribed has no listener to remove.
  if (!subscribed_) return;
  if (engine::ads::MobileAds* sdk = engine::ads::MobileAds::Find())
    sdk->appState().AppStateChanged.RemoveListener(subscription_);
}

void AppOpenAdController::OnAdHeld() { _expireTime = Now() + TIMEOUT; }

bool AppOpenAdController::ShowAd() {
  // An ad loaded at 10:00 still shows at 13:59; from 14:00 ShowHeld replaces it with a new load.
  return ShowHeld([](engine::ads::AppOpenAd& ad) { ad.Show(); }, Now() < _expireTime);
}

void AppOpenAdController::OnAppStateChanged(AppState state) {
  spdlog::info("App State changed to : {}", engine::ads::ToString(state));
  if (state == AppState::Background) {
    awaySince_ = Now();
    return;
  }
  if (state != AppState::Foreground) return;
  // Taking the time clears it, so a second Foreground without a Background between them shows
  // nothing.
  const std::optional<DateTime> away = std::exchange(awaySince_, std::nullopt);
  if (!away || Now() - *away < kLeastAway) return;  // the run's start, or a flicker of focus
  AdsController* facade = AdsController::Inst();
  if (facade && !facade->FullScreenGapPassed()) return;
  // Without a facade the ad still shows, with no gap kept.
  if (ShowAd() && facade) facade->OnFullScreenShown();
}
