#pragma once
// The configuration held by the remote parameter "data": a JSON object whose keys equal
// the field names below. A missing key leaves the field at false, 0 or empty; an unknown
// key is ignored; a known key of the wrong type, an integer outside its range below or a
// key given twice refuses the whole document, so a broken answer never replaces settings
// with defaults or with amounts the game cannot show or pay.

#include <optional>
#include <string>
#include <string_view>

// The values each integer setting may take, both ends included.
struct RemoteConfigRange {
  std::string_view key;
  int least;
  int most;
};

inline constexpr RemoteConfigRange kRemoteConfigRanges[] = {
    {"ad_counter", 0, 1000},      // interstitials are shown once every this many requests
    {"review_level", 1, 10000},   // a level number
    {"reward_tools", 0, 100},     // boosters for one rewarded advertisement
    {"Coin_tools", 0, 100},       // boosters for one coin purchase
    {"videoreward", 0, 100000},   // coins for the shop's rewarded advertisement
    {"interstitial_level", 0, 10000},  // levels won before the first interstitial may show
    {"ad_gap_seconds", 0, 86400},      // least seconds between two full-screen advertisements
};

// The range of `key`; every integer key of Data has one.
constexpr const RemoteConfigRange& RemoteConfigRangeOf(std::string_view key) {
  for (const RemoteConfigRange& range : kRemoteConfigRanges)
    if (range.key == key) return range;
  throw "an integer setting without a range";  // not a constant expression: a compile error
}

struct RemoteConfigData_ {
  struct Data {
    std::string method;
    bool app_update = false;
    bool app_cancel = false;
    bool is_review = false;
    std::string google_int;
    std::string google_reward;
    std::string google_open;
    std::string applovin_int;
    std::string applovin_banner;
    std::string applovin_native;
    bool is_ad_active = false;
    bool is_rewardad_active = false;
    bool is_leaderboad = false;
    int ad_counter = 0;
    int review_level = 0;
    int reward_tools = 0;
    int Coin_tools = 0;
    int videoreward = 0;
    int interstitial_level = 0;
    int ad_gap_seconds = 0;
    bool undoadsbtn = false;
    bool boxadsbtn = false;
    bool holeadsbtn = false;
    bool hammeradsbtn = false;
  };

  Data data;
  bool success = false;
  std::string message;

  // The record in `text`. Nothing, with one warning, when the text is not JSON, not a JSON
  // object, has a key twice, or a known key of the wrong type or out of its range. Never
  // throws.
  static std::optional<RemoteConfigData_> Parse(std::string_view text);
  // Why Parse would refuse `text`, or nothing when it would not; logs nothing.
  static std::optional<std::string> Fault(std::string_view text);
};
