#pragma once
// Holds at most one interstitial (a full-screen ad between levels and on exits): loads it,
// shows it when the facade asks, and loads a fresh one after each close. Reached through
// Inst(); the facade (AdsController) is the one caller.

#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"
#include "state/SingletonComponent.h"

class InterstitialAdController : public SingletonComponent<InterstitialAdController> {
 public:
  std::string _adUnitId = "tornel-house-interstitial";  // replaced by the stored one at initialisation
  std::shared_ptr<engine::ads::InterstitialAd> _interstitialAd;

  // Replaces the held ad with a new load; the outcome is logged. Nothing retries a failure.
  void LoadAd();
  // Shows the held ad when it can show; otherwise starts a load and logs that none is ready.
  void ShowAd();
  // Destroys and forgets the held ad, if any.
  void DestroyAd();
  void RegisterEventHandlers(engine::ads::InterstitialAd& ad);

 private:
  void OnLoaded(std::shared_ptr<engine::ads::InterstitialAd> ad, std::optional<engine::ads::AdError> error);
};
