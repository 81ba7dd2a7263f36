/*
 * Turns the SDK's states, errors and response details into text for the logs.
 */
#include "platform/ads/AdTypes.h"

#include <nlohmann/json.hpp>

namespace engine::ads {

std::string_view ToString(AppState state) { return state == AppState::Background ? "Background" : "Foreground"; }

std::string_view ToString(AdapterStatus::State state) {
  return state == AdapterStatus::State::Ready ? "Ready" : "NotReady";
}

std::string AdError::ToString() const {
  return "Code: " + std::to_string(static_cast<int>(code)) + ", Message: " + message;
}

std::string ResponseInfo::ToString() const {
  // The ordered JSON type keeps the keys in the order written here; the plain json type would sort
  // them by name.
  const nlohmann::ordered_json info{
      {"Response ID", responseId}, {"Mediation Adapter Class Name", adapterClassName}, {"Title", title}};
  return info.dump();
}

}  // namespace engine::ads
