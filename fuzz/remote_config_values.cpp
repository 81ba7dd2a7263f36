// The values of a configuration record, as the game applies them: whatever the settings
// hold, an accepted record has every integer within its range, and the same settings with
// one integer just past its range are refused, naming it.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "online/RemoteConfigData_.h"

namespace {

bool Within(const RemoteConfigData_::Data& d) {
  const auto in = [](std::string_view key, int value) {
    const RemoteConfigRange& range = RemoteConfigRangeOf(key);
    return value >= range.least && value <= range.most;
  };
  // A missing key leaves 0, which a range need not hold.
  const auto okOrUnset = [&](std::string_view key, int value) { return value == 0 || in(key, value); };
  return okOrUnset("ad_counter", d.ad_counter) && okOrUnset("review_level", d.review_level) &&
         okOrUnset("reward_tools", d.reward_tools) && okOrUnset("Coin_tools", d.Coin_tools) &&
         okOrUnset("videoreward", d.videoreward);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input is the settings object itself, wrapped as the server sends it.
  const std::string text =
      "{\"success\": true, \"data\": " + std::string(reinterpret_cast<const char*>(data), size) + "}";
  const auto fault = RemoteConfigData_::Fault(text);
  const auto record = RemoteConfigData_::Parse(text);
  if (fault.has_value() == record.has_value()) std::abort();  // refused exactly when it says why
  if (record && !Within(record->data)) std::abort();
  if (!record) return 0;
  // The same settings with any one integer just past its range are refused, naming it.
  const auto settings = nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
  if (!settings.is_object()) return 0;
  for (const RemoteConfigRange& range : kRemoteConfigRanges)
    for (const long long past : {static_cast<long long>(range.least) - 1, static_cast<long long>(range.most) + 1}) {
      nlohmann::json changed = settings;
      changed[std::string(range.key)] = past;
      const auto refused = RemoteConfigData_::Fault(R"({"data": )" + changed.dump() + "}");
      if (!refused || refused->find("\"" + std::string(range.key) + "\" is") == std::string::npos) std::abort();
    }
  return 0;
}
