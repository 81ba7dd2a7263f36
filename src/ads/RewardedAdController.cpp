#include "ads/RewardedAdController.h"

#include <spdlog/spdlog.h>

#include "ads/AdEventHandlers.h"
#include "ads/RewardGrants.h"
#include "platform/audio/AudioSystem.h"
#include "shell/ToastManager.h"

using engine::ads::AdError;
using engine::ads::Reward;
using engine::ads::RewardedAd;

void RewardedAdController::LoadAd() {
  if (_rewardedAd) DestroyAd();
  spdlog::info("Loading the rewarded ad.");
  RewardedAd::Load(
      _adUnitId, engine::ads::AdRequest{},
      [self = engine::Ref<RewardedAdController>(this)](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
        if (self) self->OnLoaded(std::move(ad), std::move(error));
      });
}

void RewardedAdController::OnLoaded(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
  if (error) {
    HideLoading();
    spdlog::error("Rewarded ad failed to load an ad with error : {}", error->ToString());
    return;
  }
  if (!ad) {
    spdlog::error("Unexpected error: Rewarded load event fired with null ad and null error.");
    return;
  }
  spdlog::info("Rewarded ad loaded with response : {}", ad->GetResponseInfo().ToString());
  _rewardedAd = std::move(ad);
  RegisterEventHandlers(*_rewardedAd);
}

void RewardedAdController::ShowAd(const std::string& type, int index, engine::GameObject* loading) {
  _loading = loading;
  if (loading) loading->SetActive(true);
  if (_rewardedAd && _rewardedAd->CanShowAd()) {
    spdlog::info("Showing rewarded ad.");
    _rewardType = type;
    Rewardindex = index;
    _rewardedAd->Show([self = engine::Ref<RewardedAdController>(this)](Reward reward) {
      spdlog::info("Rewarded ad granted a reward: {} {}", reward.amount, reward.type);
      if (self) self->Give_Reward();
    });
    return;
  }
  LoadAd();
  if (ToastManager* toast = ToastManager::Inst()) toast->ShowToast("ad is not ready", 1.0f);
  spdlog::error("Rewarded ad is not ready yet.");
  HideLoading();
}

void RewardedAdController::DestroyAd() {
  if (!_rewardedAd) return;
  spdlog::info("Destroying rewarded ad.");
  _rewardedAd->Destroy();
  _rewardedAd.reset();
}

void RewardedAdController::RegisterEventHandlers(RewardedAd& ad) {
  const engine::Ref<RewardedAdController> self(this);
  RegisterAdEventHandlers(
      ad, {"Rewarded", "Rewarded ad"},
      [self] {
        if (!self) return;
        self->HideLoading();
        self->LoadAd();
      },
      [self] {
        if (self) self->HideLoading();
      });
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
  if (GrantReward(granted)) onRewardGranted.Invoke(granted);
}

void RewardedAdController::LogResponseInfo() {
  if (_rewardedAd) spdlog::info("Rewarded ad response info : {}", _rewardedAd->GetResponseInfo().ToString());
}

void RewardedAdController::HideLoading() {
  if (engine::GameObject* loading = _loading.get()) loading->SetActive(false);
}
