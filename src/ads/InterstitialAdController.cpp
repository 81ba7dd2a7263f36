#include "ads/InterstitialAdController.h"

#include <spdlog/spdlog.h>

#include "ads/AdEventHandlers.h"

using engine::ads::AdError;
using engine::ads::InterstitialAd;

void InterstitialAdController::LoadAd() {
  if (_interstitialAd) DestroyAd();
  spdlog::info("Loading the interstitial ad.");
  InterstitialAd::Load(_adUnitId, engine::ads::AdRequest{},
                       [self = engine::Ref<InterstitialAdController>(this)](std::shared_ptr<InterstitialAd> ad,
                                                                            std::optional<AdError> error) {
                         if (self) self->OnLoaded(std::move(ad), std::move(error));
                       });
}

void InterstitialAdController::OnLoaded(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
  if (error) {
    spdlog::error("Interstitial ad failed to load an ad with error : {}", error->ToString());
    return;
  }
  if (!ad) {
    spdlog::error("Unexpected error: Interstitial load event fired with null ad and null error.");
    return;
  }
  spdlog::info("Interstitial ad loaded with response : {}", ad->GetResponseInfo().ToString());
  _interstitialAd = std::move(ad);
  RegisterEventHandlers(*_interstitialAd);
}

void InterstitialAdController::ShowAd() {
  if (_interstitialAd && _interstitialAd->CanShowAd()) {
    spdlog::info("Showing interstitial ad.");
    _interstitialAd->Show();
    return;
  }
  LoadAd();
  spdlog::error("Interstitial ad is not ready yet.");
}

void InterstitialAdController::DestroyAd() {
  if (!_interstitialAd) return;
  spdlog::info("Destroying interstitial ad.");
  _interstitialAd->Destroy();
  _interstitialAd.reset();
}

void InterstitialAdController::RegisterEventHandlers(InterstitialAd& ad) {
  RegisterAdEventHandlers(ad, {"Interstitial", "Interstitial ad"},
                          [self = engine::Ref<InterstitialAdController>(this)] {
                            if (self) self->LoadAd();
                          },
                          {});
}
