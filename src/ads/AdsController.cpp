/*
 * Passes the game's ad requests to the controller of each format and decides when an interstitial
 * may appear. initilizEvents copies the unit identifiers into the controllers, starts the SDK and,
 * once that succeeds, loads one ad per format. Interstitial requests pass the remote switch, the
 * level, the gap and then a counter. lastFullScreen_ holds the shared gap, which
 * AppOpenAdController also checks and restarts.
 */
#include "ads/AdsController.h"

#include <spdlog/spdlog.h>

#include "ads/AppOpenAdController.h"
#include "ads/InterstitialAdController.h"
#include "ads/RemoteAdValues.h"
#include "ads/RewardedAdController.h"
#include "platform/Time.h"
#include "platform/ads/MobileAds.h"
#include "state/CommanDataManager.h"
#include "state/GeneralDataManager.h"

using engine::ads::InitializationStatus;
using engine::ads::MobileAds;

namespace {

// Calls `action` on the controller T, or logs that there is none.
template <class T, class Action>
void WithController(const char* request, const char* controllerName, Action action) {
  // Inst() is asked at every request, so a controller created later is found without any
  // registration here.
  if (T* controller = T::Inst())
    action(*controller);
  else
    spdlog::warn("AdsController::{}: no {} exists; create the ad components (EnsurePersistentAds)", request,
                 controllerName);
}

}  // namespace

void AdsController::Start() {
  // The ad callbacks change component fields without locks, so they have to arrive on the main
  // thread.
  MobileAds::SetRaiseAdEventsOnMainThread(true);
  MobileAds::SetAppPauseOnBackground(true);
}

void AdsController::initilizEvents() {
  // The copies come before the early return, so a later call still refreshes the identifiers and
  // adcounter when the SDK is already running. A new identifier takes effect at the next load.
  if (InterstitialAdController* c = InterstitialAdController::Inst())
    c->_adUnitId = CommanDataManager::AdMobInterstitialId();
  if (RewardedAdController* c = RewardedAdController::Inst()) c->_adUnitId = CommanDataManager::AdMobRewardId();
  if (AppOpenAdController* c = AppOpenAdController::Inst()) c->_adUnitId = CommanDataManager::AdMobAppOpenKey();
  adcounter = RemoteValue(&HostedServices::adCounter);

  if (_isInitialized.has_value()) return;
  // Set before Initialize, so a second call while the first is under way returns above instead of
  // starting the SDK twice.
  _isInitialized = false;
  spdlog::info("Initializing the advertising SDK.");
  // The component may be gone when the SDK answers, so the callback tests its Ref before touching
  // any field. A failure clears the state, which lets the next call try again.
  MobileAds::Initialize([self = engine::Ref<AdsController>(this)](std::optional<InitializationStatus> status) {
    if (!status) {
      spdlog::error("The advertising SDK failed to initialize.");
      if (self) self->_isInitialized.reset();
      return;
    }
    for (const auto& [name, adapter] : status->adapters)
      spdlog::info("Adapter {} is {}", name, engine::ads::ToString(adapter.state));
    spdlog::info("The advertising SDK is initialized.");
    if (!self) return;
    self->_isInitialized = true;
    self->Load_interstitialAd();
    self->Load_AppopenAd();
    self->Load_RewardAd();
  });
}

void AdsController::show_interstitialAd() {
  if (!RemoteValue(&HostedServices::isAdActive)) return;
  // A new player meets none for the first levels, and none follows another closely.
  if (GeneralDataManager::LevelNo() < RemoteValue(&HostedServices::interstitialLevel) || !FullScreenGapPassed()) return;
  // With adcounter 3, the first two requests stop at 1 and 2, and the third tries to show an ad.
  // Requests refused above are not counted.
  watchedads += 1;
  if (watchedads < adcounter) return;
  // The count starts again even when no ad turns out to be ready.
  watchedads = 0;
  WithController<InterstitialAdController>("show_interstitialAd", "InterstitialAdController", [this](auto& c) {
    // Only an ad that was really shown restarts the gap.
    if (c.ShowAd()) OnFullScreenShown();
  });
}

bool AdsController::FullScreenGapPassed() const {
  // With a gap of 30 and the last ad at 100, a request at 129 is refused and one at 130 passes.
  return !lastFullScreen_ ||
         engine::Time::unscaledTime() - *lastFullScreen_ >= RemoteValue(&HostedServices::adGapSeconds);
}

void AdsController::OnFullScreenShown() { lastFullScreen_ = engine::Time::unscaledTime(); }

// Rewarded ads are asked for by the player, so neither the counter nor the gap is consulted here.
void AdsController::show_RewardAd(const std::string& type, int index, engine::GameObject* loading) {
  WithController<RewardedAdController>("show_RewardAd", "RewardedAdController",
                                       [&](auto& c) { c.ShowAd(type, index, loading); });
}

void AdsController::show_AppopenAd() {
  // Shows without checking or restarting the gap; AppOpenAdController does both itself when the
  // app returns to the foreground.
  WithController<AppOpenAdController>("show_AppopenAd", "AppOpenAdController", [](auto& c) { c.ShowAd(); });
}

void AdsController::Load_interstitialAd() {
  WithController<InterstitialAdController>("Load_interstitialAd", "InterstitialAdController",
                                           [](auto& c) { c.LoadAd(); });
}

void AdsController::Load_AppopenAd() {
  WithController<AppOpenAdController>("Load_AppopenAd", "AppOpenAdController", [](auto& c) { c.LoadAd(); });
}

void AdsController::Load_RewardAd() {
  WithController<RewardedAdController>("Load_RewardAd", "RewardedAdController", [](auto& c) { c.LoadAd(); });
}
