/*
 * Adds the ad module and the kept "Ads" object, each checked on its own, so a repeated call does
 * not add either twice.
 */
#include "scenes/PersistentAds.h"

#include <memory>

#include "ads/AdsController.h"
#include "ads/AppOpenAdController.h"
#include "ads/InterstitialAdController.h"
#include "ads/RewardedAdController.h"
#include "platform/Engine.h"
#include "scenes/RunWide.h"
#include "platform/ads/MobileAds.h"

void EnsurePersistentAds() {
  engine::Engine& engine = engine::Engine::Current();
  if (!engine.GetModule<engine::ads::MobileAds>())
    engine.AddModule(std::make_unique<engine::ads::MobileAds>(engine.clock()));
  // Passing true counts inactive objects too, so a facade that is switched off still prevents a
  // second set.
  if (engine::FindObjectOfType<AdsController>(true)) return;
  engine::GameObject& ads = engine::GameObject::Create("Ads", &RunWideRoot());
  ads.AddComponent<AdsController>();
  ads.AddComponent<InterstitialAdController>();
  ads.AddComponent<RewardedAdController>();
  // Created after the module, so that it can subscribe to the app state.
  ads.AddComponent<AppOpenAdController>();
}
