#pragma once
// Holds at most one rewarded ad (watched by the player's choice for a reward), shows it
// for a reward type code and, when the SDK reports the reward earned, grants what the code
// names (RewardGrants.h). The asking button's loading indicator is shown from the request
// until the ad closes or fails.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Signal.h"
#include "platform/ads/FullScreenAd.h"
#include "state/SingletonComponent.h"

class RewardedAdController : public SingletonComponent<RewardedAdController> {
 public:
  std::string _adUnitId = "tornel-house-rewarded";  // replaced by the stored one at initialisation
  std::string _rewardType;                          // the code of the ad being shown
  int Rewardindex = 0;                              // passed with the code; the grant does not use it
  // Screens read it (and its CanShowAd()) to offer a rewarded claim only when one is ready.
  std::shared_ptr<engine::ads::RewardedAd> _rewardedAd;
  engine::Ref<engine::GameObject> _loading;  // the asking button's loading indicator
  // After a grant is applied to the player state: the code granted. The scene builders
  // connect the screens that react (the HUD, the lives timer, the countdown, the win screen).
  engine::Signal<std::string_view> onRewardGranted;

  void LoadAd();
  // Shows `loading` (when given) and the held ad for `type`; without a ready ad it starts
  // a load, toasts "ad is not ready" for 1 s and hides `loading` again.
  void ShowAd(const std::string& type, int index, engine::GameObject* loading);
  void DestroyAd();
  void RegisterEventHandlers(engine::ads::RewardedAd& ad);
  // Grants `_rewardType` (see RewardGrants.h) and announces it; a code outside the table
  // grants nothing.
  void Give_Reward();
  // Logs the held ad's response information.
  void LogResponseInfo();

 private:
  void OnLoaded(std::shared_ptr<engine::ads::RewardedAd> ad, std::optional<engine::ads::AdError> error);
  void HideLoading();
};
