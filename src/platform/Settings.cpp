/*
 * Holds the program's settings as text in one map, filled from a table of defaults, then a JSON
 * file, then the environment, each layer overwriting the one before. The getters look a key up in
 * that map and convert its text at each read, so a change made through Set() is seen by the next
 * read. The table also decides which keys are known and which are secret; a key outside it is
 * still stored and readable, but Describe() masks it.
 */
#include "platform/Settings.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"
#include "platform/DecimalText.h"
#include "platform/ads/AdSettings.h"

// The null-terminated array of "NAME=value" strings that POSIX provides. It is declared at global
// scope because inside the namespace it would name a different variable.
extern char** environ;

namespace engine {
namespace {

// One known key, its default text and whether Describe() must mask it. The views own nothing, so
// they have to point at text that lasts the whole run, as literals do.
struct Definition {
  std::string_view key;
  std::string_view value;
  bool secret;
};

// Development values: production builds supply their own through the settings file or
// the environment. The banner and native units are the advertising SDK's public test units.
constexpr std::array kDefinitions{
    Definition{setting::GameServerHost, "http://127.0.0.1:8080", false},
    Definition{setting::FeedbackServerHost, "http://127.0.0.1:8081", false},
    // The game server's development sessions (server_records::kDefaultScoreSession and
    // kDefaultLeaderboardSession), so the game talks to a server started with its defaults.
    Definition{setting::ScoreSession, "7f3a9c2e5b8d4f1a6e0c3b9d2a7f5e81", true},
    Definition{setting::LeaderboardSession, "c41e8b7a2f9d3c6e0b5a8f1d4e7c2b93", true},
    Definition{setting::AdAppOpenUnit, "/1000001,2000002/tornel_app_open", false},
    Definition{setting::AdInterstitialUnit, "/1000001,2000002/tornel_interstitial", false},
    Definition{setting::AdRewardedUnit, "/1000001,2000002/tornel_rewarded", false},
    Definition{setting::AdBannerUnit, "ca-app-pub-3940256099942544/6300978111", false},
    Definition{setting::AdNativeUnit, "ca-app-pub-3940256099942544/2247696110", false},
    Definition{setting::AdMediationKey, "1f2e3d4c5", true},
    Definition{setting::StorePagePrefix, "https://play.google.com/store/apps/details?id=", false},
    Definition{setting::PackageId, "com.tornel.screwsort", false},
    Definition{setting::PrivacyPolicyUrl, "https://tornel.example.com/privacy-policy", false},
    Definition{setting::RemoteConfigUrl, "", false},
    Definition{setting::LogLevel, "info", false},
    Definition{setting::MultiTouch, "true", false},
    Definition{setting::SafeAreaInsets, "", false},
    Definition{ads::setting::Inventory, "", false},
    Definition{ads::setting::FailInit, "false", false},
    Definition{ads::setting::FailLoad, "false", false},
    Definition{ads::setting::FailShow, "false", false},
    Definition{ads::setting::LoadSeconds, "0", false},
    Definition{ads::setting::SkipSeconds, "5", false},
    Definition{ads::setting::RewardSeconds, "15", false},
};

constexpr std::string_view kEnvPrefix = "TORNEL_SETTING_";

// Matches the exact, case-sensitive key. The pointer leads into the constant table and so stays
// valid; null means the key is unknown.
const Definition* Find(std::string_view key) {
  auto it = std::find_if(kDefinitions.begin(), kDefinitions.end(),
                         [&](const Definition& d) { return d.key == key; });
  return it == kDefinitions.end() ? nullptr : &*it;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: std::tolower is undefined for a negative char other than
  // EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The text form of a JSON scalar; false for arrays, objects and null.
bool ScalarText(const nlohmann::json& v, std::string& out) {
  // A string is taken by value because dump() would keep its quotes. Numbers keep their JSON form,
  // so 5.0 becomes "5.0", which GetInt refuses and GetDouble can read.
  if (v.is_string()) out = v.get<std::string>();
  else if (v.is_boolean()) out = v.get<bool>() ? "true" : "false";
  else if (v.is_number()) out = v.dump();
  else return false;
  return true;
}

// The unnamed second parameter only selects the overload by type. The whole text must be consumed:
// "12" gives 12, while "12px", " 12", an empty text and a value too large for int all give
// nullopt.
std::optional<int> ReadNumber(const std::string& text, int) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ReadNumber(const std::string& text, double) { return ParseDecimal(text); }

template <class T>
T ParseNumber(std::string_view key, const std::string& text, T fallback) {
  if (const std::optional<T> value = ReadNumber(text, fallback)) return *value;
  // Names the key but leaves out its text, which could be a secret.
  spdlog::warn("Settings: \"{}\" is not a number; using {} (fix the settings file or its "
               "TORNEL_SETTING_ variable)", key, fallback);
  return fallback;
}

}  // namespace

Settings::Settings() {
  for (const Definition& d : kDefinitions) values_.emplace(d.key, d.value);
}

// With log_level "info" in the table, "warn" in the file and "debug" in the environment, the
// result holds "debug".
Settings Settings::Load(const std::filesystem::path& file) {
  Settings s;
  s.MergeFile(file);
  s.MergeEnvironment();
  return s;
}

void Settings::MergeFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload keeps exists() from throwing; a path that cannot be examined counts as
  // missing.
  if (file.empty() || !std::filesystem::exists(file, ec)) {
    spdlog::debug("Settings: no file at {}; using the defaults", file.string());
    return;
  }
  // A few dozen flat settings.
  constexpr JsonLimits kSettingsLimits{.maxBytes = 256u << 10, .maxDepth = 4};
  std::string error;
  const std::optional<nlohmann::json> read = ReadJsonFile(file, kSettingsLimits, error);
  const nlohmann::json doc = read ? *read : nlohmann::json();
  // Nothing has been stored by this point, so returning here leaves the defaults whole.
  if (!read || !doc.is_object()) {
    spdlog::warn("Settings: {} is not a JSON object; keeping the defaults (fix or delete "
                 "the file)", file.string());
    return;
  }
  std::string unknown;
  for (auto& [key, value] : doc.items()) {
    std::string text;
    // Only this entry is skipped; the rest of the file still applies.
    if (!ScalarText(value, text)) {
      spdlog::warn("Settings: \"{}\" in {} is not a text, number or boolean; ignored", key,
                   file.string());
      continue;
    }
    // Unknown names are gathered for a single log line, without their values, since an unknown key
    // counts as secret. File keys are not lower-cased, so "Log_Level" is stored as a key apart
    // from "log_level".
    if (!Find(key)) unknown += (unknown.empty() ? "" : ", ") + key;
    values_[key] = std::move(text);
  }
  if (!unknown.empty())
    spdlog::info("Settings: {} holds keys this version does not use: {}", file.string(), unknown);
}

void Settings::MergeEnvironment() {
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    // The first '=' ends the name, so a value may itself contain '=', as a store address ending in
    // "?id=" does.
    const auto eq = entry.find('=');
    if (!entry.starts_with(kEnvPrefix) || eq == std::string_view::npos) continue;
    // The prefix has 15 characters and no '=', so the subtraction cannot wrap. For
    // "TORNEL_SETTING_LOG_LEVEL=debug", eq is 24, the 9 characters from 15 give "log_level", and
    // the value starts at 25.
    std::string key = Lower(entry.substr(kEnvPrefix.size(), eq - kEnvPrefix.size()));
    if (!Find(key)) spdlog::info("Settings: {}{} names a key this version does not use", kEnvPrefix, key);
    // Comes after the check above because it moves the key away. An empty value is stored too and
    // replaces the earlier one.
    values_[std::move(key)] = std::string(entry.substr(eq + 1));
  }
}

bool Settings::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  // A key set to an empty text returns that empty text; the fallback is for absent keys only.
  return it == values_.end() ? std::string(fallback) : it->second;
}

int Settings::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : ParseNumber(key, it->second, fallback);
}

double Settings::GetDouble(std::string_view key, double fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : ParseNumber(key, it->second, fallback);
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Lower-cases a copy, so "TRUE" and "On" match while the stored text keeps its case. Surrounding
  // spaces are not trimmed, and an empty text ends in the warning below.
  const std::string v = Lower(it->second);
  if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
  if (v == "false" || v == "0" || v == "no" || v == "off") return false;
  spdlog::warn("Settings: \"{}\" is not a boolean; using {} (write true or false)", key, fallback);
  return fallback;
}

void Settings::Set(std::string_view key, std::string value) {
  // The map's transparent comparison finds the key from a view, so a std::string key is built only
  // for a new entry.
  if (auto it = values_.find(key); it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
}

void Settings::SetBool(std::string_view key, bool value) { Set(key, value ? "true" : "false"); }

bool Settings::IsSecret(std::string_view key) {
  const Definition* d = Find(key);
  // A key without a definition is reported as secret.
  return !d || d->secret;
}

std::string Settings::Describe() const {
  std::string out;
  for (const auto& [key, value] : values_) {
    out += key;
    out += " = ";
    out += IsSecret(key) ? "***" : value;
    out += '\n';
  }
  return out;
}

}  // namespace engine
