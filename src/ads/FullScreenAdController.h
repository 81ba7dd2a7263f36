#pragma once
// What the three full-screen ad controllers share (InterstitialAdController,
// RewardedAdController, AppOpenAdController): at most one held ad of the format, loaded for
// `_adUnitId` (a load replaces the held one), shown only when it can show (otherwise a new
// load starts and "not ready" is logged), destroyed on demand, and every outcome logged
// under the format's own texts. A format adds what is its own through the hooks.

#include <spdlog/spdlog.h>

#include <memory>
#include <optional>
#include <string>

#include "ads/AdEventHandlers.h"
#include "platform/ads/FullScreenAd.h"
#include "state/SingletonComponent.h"

// The log lines of one format.
struct AdFormatTexts {
  AdFormatNames names;          // its analytics type and its name in the handlers' lines
  const char* loading;          // "Loading the interstitial ad."
  const char* loadFailed;       // "... failed to load an ad with error : {}"
  const char* loadedNothing;    // "Unexpected error: ... load event fired with null ad and null error."
  const char* loaded;           // "... loaded with response : {}"
  const char* showing;          // "Showing interstitial ad."
  const char* notReady;         // "... is not ready yet."
  const char* destroying;       // "Destroying interstitial ad."
};

template <class Self, class Ad>
class FullScreenAdController : public SingletonComponent<Self> {
 public:
  std::string _adUnitId;  // replaced by the stored one at initialisation

  // Replaces the held ad with a new load; the outcome is logged. Nothing retries a failure.
  void LoadAd() {
    if (held_) DestroyAd();
    spdlog::info(texts_.loading);
    Ad::Load(_adUnitId, engine::ads::AdRequest{},
             [self = engine::Ref<FullScreenAdController>(this)](std::shared_ptr<Ad> ad,
                                                                std::optional<engine::ads::AdError> error) {
               if (self) self->OnLoaded(std::move(ad), std::move(error));
             });
  }
  // Destroys and forgets the held ad, if any.
  void DestroyAd() {
    if (!held_) return;
    spdlog::info(texts_.destroying);
    held_->Destroy();
    held_.reset();
  }
  // The shared handlers (paid, impression, click, opened, closed, failed) on `ad`; a close
  // loads the next ad.
  void RegisterEventHandlers(Ad& ad) {
    const engine::Ref<FullScreenAdController> self(this);
    RegisterAdEventHandlers(
        ad, texts_.names,
        [self] {
          if (self) self->OnClosed();
        },
        [self] {
          if (self) self->OnShowFailed();
        });
  }

 protected:
  FullScreenAdController(const AdFormatTexts& texts, std::string unit, std::shared_ptr<Ad>& held)
      : _adUnitId(std::move(unit)), texts_(texts), held_(held) {}

  // Shows the held ad through `show` when it can show and `fresh` says it may; otherwise
  // starts a load and logs that none is ready. Says whether it showed.
  template <class Show>
  bool ShowHeld(Show&& show, bool fresh = true) {
    if (held_ && held_->CanShowAd() && fresh) {
      spdlog::info(texts_.showing);
      show(*held_);
      return true;
    }
    LoadAd();
    spdlog::error(texts_.notReady);
    return false;
  }

  // Hooks: a load failed (after its line), an ad is held (after its handlers), the shown
  // ad closed (after its line; the default loads the next), showing it failed (before its line).
  virtual void OnLoadFailed() {}
  virtual void OnAdHeld() {}
  virtual void OnClosed() { LoadAd(); }
  virtual void OnShowFailed() {}

 private:
  void OnLoaded(std::shared_ptr<Ad> ad, std::optional<engine::ads::AdError> error) {
    if (error) {
      OnLoadFailed();
      spdlog::error(fmt::runtime(texts_.loadFailed), error->ToString());
      return;
    }
    if (!ad) {
      spdlog::error(texts_.loadedNothing);
      return;
    }
    spdlog::info(fmt::runtime(texts_.loaded), ad->GetResponseInfo().ToString());
    held_ = std::move(ad);
    RegisterEventHandlers(*held_);
    OnAdHeld();
  }

  const AdFormatTexts& texts_;
  std::shared_ptr<Ad>& held_;  // the format's own named field
};
