/*
 * Puts six listeners on one ad, each logging under the format's name. Impressions and clicks are
 * also passed to HostedServices, and a close or a failure also runs the caller's callback. The
 * listeners own copies of all they use, because they fire long after the call.
 */
#include "ads/AdEventHandlers.h"

#include <spdlog/spdlog.h>

#include <string>

#include "online/HostedServices.h"

using engine::ads::AdError;
using engine::ads::AdValue;

void RegisterAdEventHandlers(engine::ads::FullScreenAd& ad, AdFormatNames names, std::function<void()> closed,
                             std::function<void()> failed) {
  // The views are copied into strings, since the text behind them may be gone by the time a
  // listener runs.
  const std::string logName(names.logName);
  const std::string adType(names.adType);
  ad.OnAdPaid.AddListener(
      [logName](AdValue value) { spdlog::info("{} paid {} {}.", logName, value.valueMicros, value.currencyCode); });
  ad.OnAdImpressionRecorded.AddListener([logName, adType] {
    spdlog::info("{} recorded an impression.", logName);
    HostedServices::LogAdImpression(adType);
  });
  ad.OnAdClicked.AddListener([logName, adType] {
    spdlog::info("{} was clicked.", logName);
    HostedServices::LogAdClick(adType);
  });
  ad.OnAdFullScreenContentOpened.AddListener([logName] { spdlog::info("{} full screen content opened.", logName); });
  ad.OnAdFullScreenContentClosed.AddListener([logName, closed = std::move(closed)] {
    spdlog::info("{} full screen content closed.", logName);
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (closed) closed();
  });
  ad.OnAdFullScreenContentFailed.AddListener([logName, failed = std::move(failed)](AdError error) {
    if (failed) failed();
    spdlog::error("{} failed to open full screen content with error : {}", logName, error.ToString());
  });
}
