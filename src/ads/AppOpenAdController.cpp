#include "ads/AppOpenAdController.h"

#include <spdlog/spdlog.h>

#include "ads/AdEventHandlers.h"
#include "platform/ads/MobileAds.h"

using engine::ads::AdError;
using engine::ads::AppOpenAd;
using engine::ads::AppState;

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
  if (!subscribed_) return;
  if (engine::ads::MobileAds* sdk = engine::ads::MobileAds::Find())
    sdk->appState().AppStateChanged.RemoveListener(subscription_);
}

void AppOpenAdController::LoadAd() {
  if (_appOpenAd) DestroyAd();
  spdlog::info("Loading the app open ad.");
  AppOpenAd::Load(
      _adUnitId, engine::ads::AdRequest{},
      [self = engine::Ref<AppOpenAdController>(this)](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
        if (self) self->OnLoaded(std::move(ad), std::move(error));
      });
}

void AppOpenAdController::OnLoaded(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
  if (error) {
    spdlog::error("App open ad failed to load an ad with error : {}", error->ToString());
    return;
  }
  if (!ad) {
    spdlog::error("Unexpected error: App open ad load event fired with  null ad and null error.");
    return;
  }
  spdlog::info("App open ad loaded with response : {}", ad->GetResponseInfo().ToString());
  _appOpenAd = std::move(ad);
  _expireTime = Now() + TIMEOUT;
  RegisterEventHandlers(*_appOpenAd);
}

void AppOpenAdController::ShowAd() {
  if (_appOpenAd && _appOpenAd->CanShowAd() && Now() < _expireTime) {
    spdlog::info("Showing app open ad.");
    _appOpenAd->Show();
    return;
  }
  LoadAd();
  spdlog::error("App open ad is not ready yet.");
}

void AppOpenAdController::DestroyAd() {
  if (!_appOpenAd) return;
  spdlog::info("Destroying app open ad.");
  _appOpenAd->Destroy();
  _appOpenAd.reset();
}

void AppOpenAdController::RegisterEventHandlers(AppOpenAd& ad) {
  RegisterAdEventHandlers(ad, {"AppOpen", "App open ad"},
                          [self = engine::Ref<AppOpenAdController>(this)] {
                            if (self) self->LoadAd();
                          },
                          {});
}

void AppOpenAdController::OnAppStateChanged(AppState state) {
  spdlog::info("App State changed to : {}", engine::ads::ToString(state));
  if (state == AppState::Foreground) ShowAd();
}
