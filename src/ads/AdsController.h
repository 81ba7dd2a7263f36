#pragma once
// The advertising facade the rest of the game calls. It starts the advertising SDK once
// the remote configuration has been applied, preloads one ad of each format, throttles
// interstitials with a counter and the remote switch, and forwards rewarded and app-open
// requests to their controllers (InterstitialAdController, RewardedAdController,
// AppOpenAdController, reached through their Inst()). Main thread only, like the SDK's
// callbacks; without a controller a request logs and does nothing.

#include <optional>
#include <string>

#include "platform/GameObject.h"
#include "state/SingletonComponent.h"

class AdsController : public SingletonComponent<AdsController> {
 public:
  // None: initialisation not started, or failed (the next initilizEvents retries);
  // false: under way; true: done.
  std::optional<bool> _isInitialized;

  // Interstitial requests counted since the last attempt to show one; not stored.
  int watchedads = 0;

  // Called once the remote configuration is applied: copies the stored ad unit
  // identifiers into the controllers and the remote adCounter here, then starts the SDK
  // unless it has been started already.
  void initilizEvents();
  // An interstitial request (a confirmed restart or exit, the end of the win screen's coin
  // flight). It is neither counted nor shown with the remote isAdActive off, before the
  // player has won interstitialLevel levels, or within adGapSeconds of the last full-screen
  // ad; otherwise every adCounter-th request (every request for 0 or 1) tries to show one.
  void show_interstitialAd();
  // Whether adGapSeconds (remote) of real time have passed since the last full-screen ad
  // of this run, interstitial or app-open; true before the first.
  bool FullScreenGapPassed() const;
  // A full-screen ad has just been shown: the gap starts again.
  void OnFullScreenShown();
  // Shows a rewarded ad; once the player earns the reward, the grant of `type` is applied
  // (RewardGrants.h). `loading`, the asking button's indicator (or null), is shown and
  // hidden here; callers show nothing themselves.
  void show_RewardAd(const std::string& type, int index, engine::GameObject* loading);
  // Shows the app-open ad now, if one is ready.
  void show_AppopenAd();
  void Load_interstitialAd();
  void Load_AppopenAd();
  void Load_RewardAd();

 protected:
  void Start() override;

 private:
  int adcounter = 0;  // copied from the remote adCounter
  std::optional<double> lastFullScreen_;  // Time::unscaledTime of the last full-screen ad
};
