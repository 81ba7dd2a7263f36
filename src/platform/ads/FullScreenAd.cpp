/*
 * Takes an ad from load to close. A format's Load forwards to MobileAds and hands the result back
 * as that format's own class. Show goes through Present, which either reports a refusal or opens a
 * HouseAdView whose callbacks turn presses, the countdown's end and the close into ad events.
 * Those events pass through Raise, which lets MobileAds choose the moment and drops them once the
 * ad is destroyed.
 */
#include "platform/ads/FullScreenAd.h"

#include <spdlog/spdlog.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/HouseAdView.h"
#include "platform/ads/MobileAds.h"
#include "platform/ui/UiSystem.h"

namespace engine::ads {
namespace {

// House ads are the game's own: an impression earns nothing.
const AdValue kHouseAdValue{0, "USD"};

// The static cast relies on MobileAds building the class that belongs to `format`, so a caller
// must pass the format of its own class. A failed load's null ad stays null through the cast.
template <class Ad>
void LoadAs(AdFormat format, const std::string& adUnitId, LoadCallback<Ad> callback) {
  if (!callback) {
    spdlog::warn("MobileAds: a load without a callback was dropped; pass one to receive the ad");
    return;
  }
  MobileAds::Load(format, adUnitId,
                  [callback = std::move(callback)](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                    callback(std::static_pointer_cast<Ad>(std::move(ad)), std::move(error));
                  });
}

}  // namespace

FullScreenAd::FullScreenAd(AdFormat format, HouseAd content, ResponseInfo response)
    : format_(format), content_(std::move(content)), response_(std::move(response)) {}

bool FullScreenAd::IsShowing() const { return static_cast<bool>(view_); }

void FullScreenAd::Destroy() {
  // Set first, since Raise's wrapper tests it when an event runs: events already queued are
  // silenced too.
  destroyed_ = true;
  if (GameObject* view = view_.get()) engine::Destroy(view);
  view_ = nullptr;
}

std::optional<AdError> FullScreenAd::Refusal() const {
  // Tested first, so showing the same ad twice reports AdReused even while its own view is up.
  if (!CanShowAd()) return AdError{AdErrorCode::AdReused, "The ad has already been shown or was destroyed."};
  if (Engine::Current().settings().GetBool(setting::FailShow, false))
    return AdError{AdErrorCode::InternalError, "The ad failed to show (setting ad_fail_show is on)."};
  if (!UiSystem::Find()) return AdError{AdErrorCode::InternalError, "No UiSystem module to show the ad on."};
  if (FindObjectOfType<HouseAdView>()) return AdError{AdErrorCode::AdAlreadyShowing, "Another ad is showing."};
  return std::nullopt;
}

void FullScreenAd::Present(std::function<void()> earned) {
  if (std::optional<AdError> refusal = Refusal()) {
    Raise([error = std::move(*refusal)](FullScreenAd& ad) { ad.OnAdFullScreenContentFailed.Invoke(error); });
    return;
  }
  // Set only past the refusal, so an ad turned away because another was showing can be shown
  // later.
  shown_ = true;
  const bool rewarded = format_ == AdFormat::Rewarded;
  const Settings& settings = Engine::Current().settings();
  const double seconds = rewarded ? settings.GetDouble(setting::RewardSeconds, setting::kDefaultRewardSeconds)
                                  : settings.GetDouble(setting::SkipSeconds, setting::kDefaultSkipSeconds);
  // The view's callbacks own the ad, so it lives while it is on screen.
  const std::shared_ptr<FullScreenAd> self = shared_from_this();
  HouseAdViewDef def{content_, format_, static_cast<float>(seconds)};
  def.onClick = [self] { self->Raise([](FullScreenAd& ad) { ad.OnAdClicked.Invoke(); }); };
  if (earned) def.onCountdownEnd = [self, earned] { self->Raise([earned](FullScreenAd&) { earned(); }); };
  def.onClose = [self] { self->OnViewClosed(); };
  view_ = &HouseAdView::Open(std::move(def)).gameObject();
  // view_ is already set here, so a handler that runs at once and calls Destroy takes the view
  // down, and the events after it are dropped.
  Raise([](FullScreenAd& ad) { ad.OnAdFullScreenContentOpened.Invoke(); });
  Raise([](FullScreenAd& ad) { ad.OnAdImpressionRecorded.Invoke(); });
  Raise([](FullScreenAd& ad) { ad.OnAdPaid.Invoke(kHouseAdValue); });
}

void FullScreenAd::OnViewClosed() {
  // The view reports its close before it destroys itself, so the reference is cleared here for
  // IsShowing to be false in closed handlers.
  view_ = nullptr;
  Raise([](FullScreenAd& ad) { ad.OnAdFullScreenContentClosed.Invoke(); });
}

void FullScreenAd::Raise(std::function<void(FullScreenAd&)> event) {
  MobileAds::Raise([self = shared_from_this(), event = std::move(event)] {
    if (!self->destroyed_) event(*self);
  });
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback<InterstitialAd> callback) {
  LoadAs(AdFormat::Interstitial, adUnitId, std::move(callback));
}

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback<AppOpenAd> callback) {
  LoadAs(AdFormat::AppOpen, adUnitId, std::move(callback));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback<RewardedAd> callback) {
  LoadAs(AdFormat::Rewarded, adUnitId, std::move(callback));
}

void RewardedAd::Show(std::function<void(Reward)> userEarnedReward) {
  if (!userEarnedReward) {
    Present({});
    return;
  }
  Present([userEarnedReward = std::move(userEarnedReward)] { userEarnedReward(kReward); });
}

}  // namespace engine::ads
