#pragma once
// The handlers every ad format registers on a loaded ad: paid, impression and click are
// logged (the last two also reported to analytics), opened, closed and failed-to-show are
// logged. What differs between the formats comes in as callbacks.

#include <functional>
#include <string_view>

#include "platform/ads/FullScreenAd.h"

// How one format is named in the logs and in analytics.
struct AdFormatNames {
  std::string_view adType;   // the analytics "ad_type": "Interstitial", "Rewarded", "AppOpen"
  std::string_view logName;  // "Interstitial ad", "Rewarded ad", "App open ad"
};

// `closed` runs after the closed line is logged; `failed` (may be empty) before the
// failed line. The handlers hold no reference to their caller: callbacks that need one
// hold a Ref.
void RegisterAdEventHandlers(engine::ads::FullScreenAd& ad, AdFormatNames names, std::function<void()> closed,
                             std::function<void()> failed);
