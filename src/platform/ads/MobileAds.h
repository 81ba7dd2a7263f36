#pragma once
// The advertising SDK on the desktop: an engine module that serves house advertisements
// from a local inventory (see HouseAdInventory.h) through the operations and events a
// network SDK offers: initialisation with adapter states, loads of interstitial, rewarded
// and app-open ads completed on a later frame, full-screen shows with a countdown and a
// close button (HouseAdView.h), and the app-state notifier. Headless it works the same;
// the settings in AdSettings.h make it fail or slow down.
//
// Add it once: engine.AddModule(std::make_unique<MobileAds>(engine.clock())). Main thread
// only; the static entry points act on the current engine's module.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/AppStateEventNotifier.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HouseAdInventory.h"

namespace engine::ads {

class MobileAds final : public EngineModule {
 public:
  // Receives the adapters' states, or none when initialisation failed.
  using InitializationCallback = std::function<void(std::optional<InitializationStatus> status)>;
  // The name the house inventory reports itself under.
  static constexpr std::string_view kHouseAdapter = "HouseAdapter";

  // `clock` is the engine's and must outlive this module.
  explicit MobileAds(const FrameClock& clock);

  // The module of the current engine, or null.
  static MobileAds* Find();

  // Reads the inventory and reports on a later frame. Without a module, or when the
  // inventory is unusable or the setting ad_fail_init is on, the status is none (logged).
  // May be called again after a failure.
  static void Initialize(InitializationCallback callback);
  // Delivers ad events at the module's frame start instead of inside the call that caused
  // them.
  static void SetRaiseAdEventsOnMainThread(bool on);
  // Holds a showing ad's countdown while the app is in the background.
  static void SetAppPauseOnBackground(bool on);

  bool pausesAppInBackground() const { return pauseOnBackground_; }
  AppStateEventNotifier& appState() { return appState_; }

  // --- used by the ad formats ---
  // Loads one ad of `format`; `callback` (not empty) runs on a later frame, after ad_load_seconds of
  // real time, with an ad or an error. Without a module it runs at once with an error.
  static void Load(AdFormat format, const std::string& adUnitId, LoadCallback<FullScreenAd> callback);
  // Runs `event` now, or queues it for the frame start (see SetRaiseAdEventsOnMainThread).
  static void Raise(std::function<void()> event);

  void OnFrameStart() override;

 private:
  struct PendingInit {
    std::uint64_t frame;
    InitializationCallback callback;
  };
  struct PendingLoad {
    AdFormat format;
    std::string adUnitId;
    std::uint64_t frame;
    double dueAt;  // unscaled time
    LoadCallback<FullScreenAd> callback;
  };

  bool Due(std::uint64_t frame) const { return frame < clock_.frameCount; }
  void CompleteInit(const InitializationCallback& callback);
  void CompleteLoad(PendingLoad& load);
  void DeliverEvents();

  const FrameClock& clock_;
  bool initialized_ = false;
  bool raiseOnMainThread_ = false;
  bool pauseOnBackground_ = false;
  AppStateEventNotifier appState_;
  std::vector<HouseAd> inventory_;
  std::size_t nextAd_ = 0;
  std::uint64_t nextResponse_ = 1;
  std::vector<PendingInit> inits_;
  std::vector<PendingLoad> loads_;
  std::vector<std::function<void()>> events_;
};

}  // namespace engine::ads
