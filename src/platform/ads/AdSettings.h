#pragma once
// Settings of the advertising SDK stand-in, read at each operation so that a test or a
// developer can switch them while the game runs. Defaults are below; a settings file or
// TORNEL_SETTING_<KEY> overrides them like any other setting.

#include <string_view>

namespace engine::ads::setting {

// The house-ad inventory (JSON); empty: assets/ads/house_ads.json.
inline constexpr std::string_view Inventory = "ad_inventory";
// true: initialisation reports no status, as when the network SDK cannot start.
inline constexpr std::string_view FailInit = "ad_fail_init";
// true: every load ends with a no-fill error.
inline constexpr std::string_view FailLoad = "ad_fail_load";
// true: every show ends with the failed-to-show event.
inline constexpr std::string_view FailShow = "ad_fail_show";
// Seconds (real time) a load takes; 0 completes it on the next frame.
inline constexpr std::string_view LoadSeconds = "ad_load_seconds";
// Seconds before an interstitial or app-open ad can be closed.
inline constexpr std::string_view SkipSeconds = "ad_skip_seconds";
// Seconds a rewarded ad must stay open to earn its reward.
inline constexpr std::string_view RewardSeconds = "ad_reward_seconds";

inline constexpr double kDefaultLoadSeconds = 0.0;
inline constexpr double kDefaultSkipSeconds = 5.0;
inline constexpr double kDefaultRewardSeconds = 15.0;

}  // namespace engine::ads::setting
