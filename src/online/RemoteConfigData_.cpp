/*
 * Turns the text of a remote configuration into a record, all or nothing. ReadRecord parses the
 * text under kRecordLimits, then one Reader walks the root object and its nested "data" object,
 * filling a fresh record and remembering the first fault. The fault is looked at once, after the
 * last read, so whatever was filled is dropped with the record. Parse and Fault both go through
 * ReadRecord and so agree on which texts are refused.
 */
#include "online/RemoteConfigData_.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"
#include "platform/services/RemoteConfig.h"

namespace {

using nlohmann::json;

// The JSON nests three deep ({"data": {"data": {...}}}); more is not a configuration.
constexpr engine::JsonLimits kRecordLimits{
    .maxBytes = engine::RemoteConfig::kDocumentLimits.maxBytes, .maxDepth = 8, .refuseDuplicateKeys = true};

// Reads the record's fields; the first of the wrong type or out of its range spoils the
// whole record, so no half-read configuration is ever applied.
class Reader {
 public:
  const std::optional<std::string>& fault() const { return fault_; }

  // An absent key is no fault, but a present null is a wrong type. The fields are non-const
  // references, so an int passed with a bare key matches no overload: an integer cannot be read
  // without its range.
  void Read(const json& object, const char* key, bool& field) {
    if (const json* v = Member(object, key); v && Expect(key, *v, v->is_boolean(), "a boolean"))
      field = v->get<bool>();
  }

  void Read(const json& object, const char* key, std::string& field) {
    if (const json* v = Member(object, key); v && Expect(key, *v, v->is_string(), "a string"))
      field = v->get<std::string>();
  }

  void Read(const json& object, const RemoteConfigRange& range, int& field) {
    // The keys are string literals, so data() ends in a NUL and can serve as a C string.
    const char* key = range.key.data();
    const json* v = Member(object, key);
    if (!v) return;
    constexpr auto kMax = std::numeric_limits<int>::max();
    constexpr auto kMin = std::numeric_limits<int>::min();
    // Large positive numbers are kept unsigned by the parser; read them as such.
    bool fits = false;
    // is_number_integer() is true for unsigned values too, so these are tested first. 3000000000
    // is read as unsigned, exceeds kMax (2147483647) and leaves `fits` false; 5.0 is a float,
    // enters neither branch and is refused as well.
    if (v->is_number_unsigned()) {
      fits = v->get<std::uint64_t>() <= kMax;
    } else if (v->is_number_integer()) {
      const auto number = v->get<std::int64_t>();
      fits = number >= kMin && number <= kMax;
    }
    if (!Expect(key, *v, fits, "an integer")) return;
    // Narrowed only once the number is known to fit; an earlier conversion could change its value
    // and let it pass the range check.
    const int number = v->get<int>();
    // An ad_counter of 1000 passes and 1001 is a fault. The range binds only keys that are
    // present: a missing review_level stays at 0, below its least value of 1.
    if (number < range.least || number > range.most) {
      if (!fault_) fault_ = fmt::format("\"{}\" is {}, outside {}..{}", key, number, range.least, range.most);
      return;
    }
    field = number;
  }

  void Read(const json& object, const char* key, RemoteConfigData_::Data& data) {
    const json* v = Member(object, key);
    if (!v || !Expect(key, *v, v->is_object(), "an object")) return;
    Read(*v, "method", data.method);
    Read(*v, "app_update", data.app_update);
    Read(*v, "app_cancel", data.app_cancel);
    Read(*v, "is_review", data.is_review);
    Read(*v, "google_int", data.google_int);
    Read(*v, "google_reward", data.google_reward);
    Read(*v, "google_open", data.google_open);
    Read(*v, "applovin_int", data.applovin_int);
    Read(*v, "applovin_banner", data.applovin_banner);
    Read(*v, "applovin_native", data.applovin_native);
    Read(*v, "is_ad_active", data.is_ad_active);
    Read(*v, "is_rewardad_active", data.is_rewardad_active);
    Read(*v, "is_leaderboad", data.is_leaderboad);
    static constexpr const RemoteConfigRange& kAdCounter = RemoteConfigRangeOf("ad_counter");
    static constexpr const RemoteConfigRange& kReviewLevel = RemoteConfigRangeOf("review_level");
    static constexpr const RemoteConfigRange& kRewardTools = RemoteConfigRangeOf("reward_tools");
    static constexpr const RemoteConfigRange& kCoinTools = RemoteConfigRangeOf("Coin_tools");
    static constexpr const RemoteConfigRange& kVideoReward = RemoteConfigRangeOf("videoreward");
    static constexpr const RemoteConfigRange& kInterstitialLevel = RemoteConfigRangeOf("interstitial_level");
    static constexpr const RemoteConfigRange& kAdGap = RemoteConfigRangeOf("ad_gap_seconds");
    Read(*v, kAdCounter, data.ad_counter);
    Read(*v, kReviewLevel, data.review_level);
    Read(*v, kRewardTools, data.reward_tools);
    Read(*v, kCoinTools, data.Coin_tools);
    Read(*v, kVideoReward, data.videoreward);
    Read(*v, kInterstitialLevel, data.interstitial_level);
    Read(*v, kAdGap, data.ad_gap_seconds);
    Read(*v, "undoadsbtn", data.undoadsbtn);
    Read(*v, "boxadsbtn", data.boxadsbtn);
    Read(*v, "holeadsbtn", data.holeadsbtn);
    Read(*v, "hammeradsbtn", data.hammeradsbtn);
  }

 private:
  // The pointer leads into the parsed document and is valid only as long as that lives.
  static const json* Member(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }

  // Whether `value` is of the right type; the first one that is not is the fault.
  bool Expect(const char* key, const json& value, bool right, const char* wanted) {
    // A number is shown by value, other kinds by type name only: "is_review": 1 gives "is_review"
    // is 1 instead of a boolean.
    if (!right && !fault_)
      fault_ = fmt::format("\"{}\" is {} instead of {}", key,
                           value.is_number() ? value.dump() : std::string("a ") + value.type_name(), wanted);
    return right;
  }

  // Empty while every value read so far was acceptable; once set, it is kept.
  std::optional<std::string> fault_;
};

}  // namespace
namespace {

// The record in `text`, or nothing with `error` set.
std::optional<RemoteConfigData_> ReadRecord(std::string_view text, std::string& error) {
  const std::optional<json> root = engine::ParseJson(text, kRecordLimits, error);
  if (!root) {
    error = "the configuration is not JSON (" + error + ")";
    return std::nullopt;
  }
  if (!root->is_object()) {
    error = fmt::format("the configuration is a JSON {}, not an object", root->type_name());
    return std::nullopt;
  }
  RemoteConfigData_ record;
  Reader reader;
  reader.Read(*root, "data", record.data);
  reader.Read(*root, "success", record.success);
  reader.Read(*root, "message", record.message);
  // The record's own `success` is not judged here: a configuration with "success": false is still
  // returned, and its meaning is left to the caller.
  if (!reader.fault()) return record;
  error = *reader.fault() + "; the whole configuration is refused";
  return std::nullopt;
}

}  // namespace

std::optional<RemoteConfigData_> RemoteConfigData_::Parse(std::string_view text) {
  std::string error;
  std::optional<RemoteConfigData_> record = ReadRecord(text, error);
  if (!record) spdlog::warn("RemoteConfigData_: {}; nothing applied", error);
  return record;
}

std::optional<std::string> RemoteConfigData_::Fault(std::string_view text) {
  std::string error;
  if (ReadRecord(text, error)) return std::nullopt;
  return error;
}
