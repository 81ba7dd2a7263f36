#pragma once
// Holds at most one rewarded ad (watched by the player's choice for a reward), shows it
// for a reward type code and, when the SDK reports the reward earned, grants what the code
// names (RewardGrants.h) and announces the grant. The asking button's loading indicator is
// shown from the request until the ad closes or fails.

#include <memory>
#include <string>
#include <string_view>

#include "ads/FullScreenAdController.h"
#include "platform/GameObject.h"
#include "platform/Signal.h"

class RewardedAdController : public FullScreenAdController<RewardedAdController, engine::ads::RewardedAd> {
 public:
  RewardedAdController();

  std::string _rewardType;  // the code of the ad being shown
  int Rewardindex = 0;      // passed with the code; the grant does not use it
  // Screens read it (and its CanShowAd()) to offer a rewarded claim only when one is ready.
  std::shared_ptr<engine::ads::RewardedAd> _rewardedAd;
  engine::Ref<engine::GameObject> _loading;  // the asking button's loading indicator
  // After a grant is applied to the player state: the code granted. The scene builders
  // connect the screens that react (the HUD, the lives timer, the countdown, the win screen).
  engine::Signal<std::string_view> onRewardGranted;

  // Shows `loading` (when given) and the held ad for `type`; without a ready ad it starts
  // a load, toasts "ad is not ready" for 1 s and hides `loading` again.
  void ShowAd(const std::string& type, int index, engine::GameObject* loading);
  // Grants `_rewardType` (see RewardGrants.h) and announces it, in one store transaction
  // with whatever the listeners write; a code outside the table grants nothing.
  void Give_Reward();
  // Logs the held ad's response information.
  void LogResponseInfo();

 protected:
  void OnLoadFailed() override { HideLoading(); }
  void OnClosed() override;
  void OnShowFailed() override { HideLoading(); }

 private:
  void HideLoading();
};
