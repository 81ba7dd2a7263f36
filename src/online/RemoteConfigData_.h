#pragma once
// The configuration held by the remote parameter "data": a JSON object whose keys equal
// the field names below. A missing key leaves the field at false, 0 or empty; an unknown
// key is ignored; a known key of the wrong type (or an integer out of range) refuses the
// whole document, so a broken answer never replaces settings with defaults.

#include <optional>
#include <string>
#include <string_view>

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
    bool undoadsbtn = false;
    bool boxadsbtn = false;
    bool holeadsbtn = false;
    bool hammeradsbtn = false;
  };

  Data data;
  bool success = false;
  std::string message;

  // The record in `text`. Nothing, with one warning, when the text is not JSON, not a JSON
  // object or has a known key of the wrong type. Never throws.
  static std::optional<RemoteConfigData_> Parse(std::string_view text);
  // Why Parse would refuse `text`, or nothing when it would not; logs nothing.
  static std::optional<std::string> Fault(std::string_view text);
};
