#pragma once
// Holds at most one app-open ad and shows it whenever the app comes back to the
// foreground, as long as the ad is less than TIMEOUT old; an expired or missing ad is
// replaced by a new load instead. No remote switch and no counter apply. A return is a
// stay of kLeastAway or more in the background: the focus a window loses and regains
// while it starts up is no return, and the start of a run shows no ad. None shows within
// the remote gap after another full-screen ad (AdsController::FullScreenGapPassed). It
// listens to the advertising SDK's app-state notifier from its creation to its
// destruction (only the first instance does).

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "ads/FullScreenAdController.h"
#include "platform/ads/AdTypes.h"
#include "platform/ui/UiEvent.h"
#include "state/DateTimeText.h"

class AppOpenAdController : public FullScreenAdController<AppOpenAdController, engine::ads::AppOpenAd> {
 public:
  static constexpr std::chrono::hours TIMEOUT{4};
  static constexpr std::chrono::seconds kLeastAway{2};

  AppOpenAdController();

  // The wall clock the expiry is measured against; tests replace it. Empty means the
  // system clock.
  static inline std::function<DateTime()> Clock;
  static DateTime Now();

  DateTime _expireTime{};  // load time + TIMEOUT
  std::shared_ptr<engine::ads::AppOpenAd> _appOpenAd;

  // Shows the held ad when it can show and has not expired; otherwise starts a load and
  // logs that none is ready. Says whether it showed one.
  bool ShowAd();
  // Logs every change and shows the ad on a return to the foreground.
  void OnAppStateChanged(engine::ads::AppState state);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnAdHeld() override;

 private:
  bool subscribed_ = false;
  std::optional<DateTime> awaySince_;  // when the app last went to the background
  engine::ListenerId subscription_{};
};
