#include "online/HostedServices.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "platform/services/Analytics.h"

namespace {

void Send(std::string_view name, const nlohmann::json& params) {
  if (auto* analytics = engine::Analytics::Find()) analytics->LogEvent(name, params);
}

void SendLevel(std::string_view name, int levelNumber, std::string_view outcome) {
  Send(name, {{"level_number", levelNumber}});
  spdlog::info("Level {} {}.", levelNumber, outcome);
}

}  // namespace

void HostedServices::StartLevel(int levelNumber) { SendLevel("level_start", levelNumber, "started"); }

void HostedServices::CompleteLevel(int levelNumber) { SendLevel("level_complete", levelNumber, "completed"); }

void HostedServices::FailLevel(int levelNumber) { SendLevel("level_fail", levelNumber, "failed"); }

void HostedServices::LogScreenView(std::string screenName) {
  Send("screen_view", {{"screen_name", std::move(screenName)}});
}

void HostedServices::LogAdImpression(std::string adType) {
  Send("ad_impression", {{"ad_type", std::move(adType)}});
}

void HostedServices::LogAdClick(std::string adType) { Send("ad_click", {{"ad_type", std::move(adType)}}); }

void HostedServices::LogCrash(std::string message) {
  if (auto* analytics = engine::Analytics::Find()) analytics->LogCrash(message);
}
