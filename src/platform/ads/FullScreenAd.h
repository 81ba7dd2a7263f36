#pragma once
// The advertising SDK's ad formats. An ad comes from its format's Load, is shown at most
// once, and reports what happens through its events:
//
//   opened -> impression -> paid -> [clicked ...] -> [reward, rewarded only] -> closed
//   or failed-to-show, instead of all of these, when it cannot be shown.
//
// Events run on the main thread: at the SDK module's next frame start once
// MobileAds::SetRaiseAdEventsOnMainThread(true) has been called, otherwise at once, inside
// the call that caused them. After Destroy an ad raises nothing more. Ads are shared:
// whoever holds one keeps it alive, and a showing ad also keeps itself alive until it
// closes.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Object.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAdInventory.h"
#include "platform/ui/UiEvent.h"

namespace engine {
class GameObject;
}

namespace engine::ads {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  // Ads come from Load; the SDK module makes them.
  FullScreenAd(AdFormat format, HouseAd content, ResponseInfo response);
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  UiEvent<AdValue> OnAdPaid;
  UiEvent<> OnAdImpressionRecorded;
  UiEvent<> OnAdClicked;
  UiEvent<> OnAdFullScreenContentOpened;
  UiEvent<> OnAdFullScreenContentClosed;
  UiEvent<AdError> OnAdFullScreenContentFailed;

  const ResponseInfo& GetResponseInfo() const { return response_; }
  // Not shown yet and not destroyed.
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  // On screen now.
  bool IsShowing() const;
  // Releases the ad: it raises no more events, and if it is on screen it leaves without
  // a closed event. Safe to call more than once.
  void Destroy();

 protected:
  // Shows the ad full screen; `earned` is called (as an event) when a rewarded ad's
  // countdown runs out. A refusal raises the failed-to-show event.
  void Present(std::function<void()> earned);

 private:
  void Raise(std::function<void(FullScreenAd&)> event);
  std::optional<AdError> Refusal() const;
  void OnViewClosed();

  AdFormat format_;
  HouseAd content_;
  ResponseInfo response_;
  bool shown_ = false;
  bool destroyed_ = false;
  Ref<GameObject> view_;
};

// Load callbacks receive either an ad or an error, on a later frame.
template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class InterstitialAd final : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<InterstitialAd> callback);
  void Show() { Present({}); }
};

class AppOpenAd final : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<AppOpenAd> callback);
  void Show() { Present({}); }
};

class RewardedAd final : public FullScreenAd {
 public:
  // What every house rewarded ad pays; the game decides what a reward buys.
  static inline const Reward kReward{1, "Reward"};

  using FullScreenAd::FullScreenAd;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> callback);
  // `userEarnedReward` runs only when the ad stayed open until its countdown ran out.
  void Show(std::function<void(Reward)> userEarnedReward);
};

}  // namespace engine::ads
