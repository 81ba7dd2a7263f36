#pragma once
// Holds at most one interstitial (a full-screen ad between levels and on exits): loads it,
// shows it when the facade asks, and loads a fresh one after each close. Reached through
// Inst(); the facade (AdsController) is the one caller.

#include <memory>

#include "ads/FullScreenAdController.h"

class InterstitialAdController
    : public FullScreenAdController<InterstitialAdController, engine::ads::InterstitialAd> {
 public:
  InterstitialAdController();

  std::shared_ptr<engine::ads::InterstitialAd> _interstitialAd;

  // Shows the held ad when it can show; otherwise starts a load and logs that none is ready.
  // Says whether it showed one.
  bool ShowAd();
};
