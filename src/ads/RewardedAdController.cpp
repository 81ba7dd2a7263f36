#include "ads/RewardedAdController.h"

#include <spdlog/spdlog.h>

#include "ads/RewardGrants.h"
#include "platform/PreferenceStore.h"
#include "platform/audio/AudioSystem.h"
#include "shell/ToastManager.h"

using engine::ads::Reward;
using engine::ads::RewardedAd;

namespace {
const AdFormatTexts kTexts{
    {"Rewarded", "Rewarded ad"},
    "Loading the rewarded ad.",
    "Rewarded ad failed to load an ad with error : {}",
    "Unexpected error: Rewarded load event fired with null ad and null error.",
    "Rewarded ad loaded with response : {}",
    "Showing rewarded ad.",
    "Rewarded ad is not ready yet.",
    "Destroying rewarded ad.",
};
}  // namespace

RewardedAdController::RewardedAdController() : FullScreenAdController(kTexts, "tornel-house-rewarded", _rewardedAd) {}

void RewardedAdController::ShowAd(const std::string& type, int index, engine::GameObject* loading) {
  _loading = loading;
  // Switched on before showing, so that a failure reported during the call can still hide it.
  if (loading) loading->SetActive(true);
  const bool shown = ShowHeld([&](RewardedAd& ad) {
    // Stored only when an ad is really shown; a refused request leaves the previous code alone.
    _rewardType = type;
    Rewardindex = index;
    ad.Show([self = engine::Ref<RewardedAdController>(this)](Reward reward) {
      spdlog::info("Rewarded ad granted a reward: {} {}", reward.amount, reward.type);
      if (self) self->Give_Reward();
    });
  });
  if (shown) return;
  if (ToastManager* toast = ToastManager::Inst()) toast->ShowToast("ad is not ready", 1.0f);
  HideLoading();
}

// Replaces the base's hook, so the load of the next ad has to be repeated here.
void RewardedAdController::OnClosed() {
  HideLoading();
  LoadAd();
}

void RewardedAdController::Give_Reward() {
  // The game's sound comes back whatever the advertisement did with it.
  if (auto* audio = engine::Engine::Current().GetModule<engine::AudioSystem>()) {
    audio->SetMasterVolume(1.0f);
    audio->SetPaused(false);
  }
  spdlog::info("Rewarded ad reward type : {}", _rewardType);
  // A copy: a listener may start another ad and so change _rewardType.
  const std::string granted = _rewardType;
  // The grant and what the asking screen records of it land in the store together, so a
  // killed process never keeps a reward without its record (and pays it again) or the
  // record without the reward.
  engine::PreferenceStore::Transaction together(engine::Engine::Current().prefs());
  if (GrantReward(granted)) onRewardGranted.Invoke(granted);
}

void RewardedAdController::LogResponseInfo() {
  if (_rewardedAd) spdlog::info("Rewarded ad response info : {}", _rewardedAd->GetResponseInfo().ToString());
}

void RewardedAdController::HideLoading() {
  // The asking screen may be gone by the time the ad closes, so the reference is tested first.
  if (engine::GameObject* loading = _loading.get()) loading->SetActive(false);
}
