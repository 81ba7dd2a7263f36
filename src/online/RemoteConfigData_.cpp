#include "online/RemoteConfigData_.h"

#include <spdlog/spdlog.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

void WrongType(const char* key, const json& value, const char* wanted) {
  spdlog::warn("RemoteConfigData_: \"{}\" is {} instead of {}; using its default", key,
               value.is_number() ? value.dump() : std::string("a ") + value.type_name(), wanted);
}

const json* Member(const json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void Read(const json& object, const char* key, bool& field) {
  const json* value = Member(object, key);
  if (!value) return;
  if (value->is_boolean())
    field = value->get<bool>();
  else
    WrongType(key, *value, "a boolean");
}

void Read(const json& object, const char* key, std::string& field) {
  const json* value = Member(object, key);
  if (!value) return;
  if (value->is_string())
    field = value->get<std::string>();
  else
    WrongType(key, *value, "a string");
}

void Read(const json& object, const char* key, int& field) {
  const json* value = Member(object, key);
  if (!value) return;
  constexpr auto kMax = std::numeric_limits<int>::max();
  constexpr auto kMin = std::numeric_limits<int>::min();
  // Large positive numbers are kept unsigned by the parser; read them as such.
  bool fits = false;
  if (value->is_number_unsigned()) {
    fits = value->get<std::uint64_t>() <= kMax;
  } else if (value->is_number_integer()) {
    const auto number = value->get<std::int64_t>();
    fits = number >= kMin && number <= kMax;
  }
  if (fits)
    field = value->get<int>();
  else
    WrongType(key, *value, "an integer");
}

void Read(const json& object, const char* key, RemoteConfigData_::Data& data) {
  const json* value = Member(object, key);
  if (!value) return;
  if (!value->is_object()) {
    WrongType(key, *value, "an object");
    return;
  }
  Read(*value, "method", data.method);
  Read(*value, "app_update", data.app_update);
  Read(*value, "app_cancel", data.app_cancel);
  Read(*value, "is_review", data.is_review);
  Read(*value, "google_int", data.google_int);
  Read(*value, "google_reward", data.google_reward);
  Read(*value, "google_open", data.google_open);
  Read(*value, "applovin_int", data.applovin_int);
  Read(*value, "applovin_banner", data.applovin_banner);
  Read(*value, "applovin_native", data.applovin_native);
  Read(*value, "is_ad_active", data.is_ad_active);
  Read(*value, "is_rewardad_active", data.is_rewardad_active);
  Read(*value, "is_leaderboad", data.is_leaderboad);
  Read(*value, "ad_counter", data.ad_counter);
  Read(*value, "review_level", data.review_level);
  Read(*value, "reward_tools", data.reward_tools);
  Read(*value, "Coin_tools", data.Coin_tools);
  Read(*value, "videoreward", data.videoreward);
  Read(*value, "undoadsbtn", data.undoadsbtn);
  Read(*value, "boxadsbtn", data.boxadsbtn);
  Read(*value, "holeadsbtn", data.holeadsbtn);
  Read(*value, "hammeradsbtn", data.hammeradsbtn);
}

}  // namespace

std::optional<RemoteConfigData_> RemoteConfigData_::Parse(std::string_view text) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    spdlog::warn("RemoteConfigData_: the configuration is not JSON ({}); nothing applied", e.what());
    return std::nullopt;
  }
  if (!root.is_object()) {
    spdlog::warn("RemoteConfigData_: the configuration is a JSON {}, not an object; nothing applied", root.type_name());
    return std::nullopt;
  }
  RemoteConfigData_ record;
  Read(root, "data", record.data);
  Read(root, "success", record.success);
  Read(root, "message", record.message);
  return record;
}
