#pragma once
// The implementer's settings: server hosts, session and advertising identifiers, store and
// privacy addresses. Text values under text keys, with defaults in code, overridden by a
// JSON settings file and then by environment variables TORNEL_SETTING_<KEY> (the key in
// upper case). Secret values are never logged; Describe() masks them.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The known keys. Keys are lower snake case, so TORNEL_SETTING_GAME_SERVER_HOST sets
// "game_server_host".
namespace setting {
inline constexpr std::string_view GameServerHost = "game_server_host";          // base address, no trailing slash
inline constexpr std::string_view FeedbackServerHost = "feedback_server_host";  // base address, no trailing slash
// Secrets: the session identifiers (32 hexadecimal digits) the game server expects in the
// "PHPSESSID" cookie of a score upload and of a leaderboard page; the two differ.
inline constexpr std::string_view ScoreSession = "score_session";
inline constexpr std::string_view LeaderboardSession = "leaderboard_session";
inline constexpr std::string_view AdAppOpenUnit = "ad_app_open_unit";           // "/network,child/unit"
inline constexpr std::string_view AdInterstitialUnit = "ad_interstitial_unit";  // "/network,child/unit"
inline constexpr std::string_view AdRewardedUnit = "ad_rewarded_unit";          // "/network,child/unit"
inline constexpr std::string_view AdBannerUnit = "ad_banner_unit";              // the SDK's public test unit
inline constexpr std::string_view AdNativeUnit = "ad_native_unit";              // the SDK's public test unit
inline constexpr std::string_view AdMediationKey = "ad_mediation_key";          // secret: 9 characters
inline constexpr std::string_view StorePagePrefix = "store_page_prefix";        // followed by the package id
inline constexpr std::string_view PackageId = "package_id";
inline constexpr std::string_view PrivacyPolicyUrl = "privacy_policy_url";
inline constexpr std::string_view RemoteConfigUrl = "remote_config_url";        // empty: offline
inline constexpr std::string_view LogLevel = "log_level";                       // trace, debug, info, warn, error
// Whether the input module delivers more than one touch at a time; the game turns it off.
inline constexpr std::string_view MultiTouch = "multi_touch";
// "left,top,right,bottom": pixels the device covers at each edge, e.g. "0,120,0,80";
// empty on the desktop, where the whole window is safe.
inline constexpr std::string_view SafeAreaInsets = "safe_area_insets";
}  // namespace setting

class Settings {
 public:
  Settings();  // the defaults in code

  // The defaults, then the JSON object in `file` (a missing file is not an error), then
  // the environment. A file that cannot be parsed logs one line and changes nothing;
  // keys it holds that the code does not know are kept and logged once by name.
  static Settings Load(const std::filesystem::path& file);

  bool Has(std::string_view key) const;
  // The value of `key`, or `fallback` when it is not set. The typed getters also return
  // `fallback`, with one log line naming the key, when the text does not parse.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  double GetDouble(std::string_view key, double fallback = 0.0) const;
  // Accepts true/false, 1/0, yes/no, on/off in any case.
  bool GetBool(std::string_view key, bool fallback = false) const;

  // Changes a value for this run only (nothing is written back to the file).
  void Set(std::string_view key, std::string value);
  void SetBool(std::string_view key, bool value);

  // Whether a key's value must never appear in a log. Keys the code does not know count
  // as secret, since a later version may give them a secret meaning.
  static bool IsSecret(std::string_view key);
  // One "key = value" line per setting, in key order, secrets shown as "***".
  std::string Describe() const;

 private:
  void MergeFile(const std::filesystem::path& file);
  void MergeEnvironment();

  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
