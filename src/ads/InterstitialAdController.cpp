/*
 * Gives the shared full-screen ad code its interstitial texts and show call; ShowAd passes on
 * whether ShowHeld showed an ad.
 */
#include "ads/InterstitialAdController.h"

namespace {
const AdFormatTexts kTexts{
    {"Interstitial", "Interstitial ad"},
    "Loading the interstitial ad.",
    "Interstitial ad failed to load an ad with error : {}",
    "Unexpected error: Interstitial load event fired with null ad and null error.",
    "Interstitial ad loaded with response : {}",
    "Showing interstitial ad.",
    "Interstitial ad is not ready yet.",
    "Destroying interstitial ad.",
};
}  // namespace

// The base is constructed before _interstitialAd, so its constructor must not use the pointer's
// value yet.
InterstitialAdController::InterstitialAdController()
    : FullScreenAdController(kTexts, "tornel-house-interstitial", _interstitialAd) {}

bool InterstitialAdController::ShowAd() {
  return ShowHeld([](engine::ads::InterstitialAd& ad) { ad.Show(); });
}
