/*
 * Filters the reward signal by code; if no controller exists at the time of the call, nothing gets
 * connected.
 */
#include "scenes/RewardWiring.h"

#include "ads/RewardedAdController.h"

void WhenRewarded(const engine::Object& owner, std::string code, std::function<void()> react) {
  RewardedAdController* rewarded = RewardedAdController::Inst();
  if (!rewarded) return;
  rewarded->onRewardGranted.Connect(owner, [code = std::move(code), react = std::move(react)](std::string_view granted) {
    if (granted == code) react();
  });
}
