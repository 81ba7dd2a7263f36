/*
 * Uploads the player's screw total and handles the answer. Awake prepares the address and session
 * that each upload uses; Start or Senddatatoserver then starts PostDataRoutine, which posts the
 * current values, waits and hands a successful body to ProcessResponse. That stores the server's
 * name if one is still wanted and reloads the leaderboard.
 */
#include "online/SendScrewData.h"

#include <spdlog/spdlog.h>

#include "online/LeaderboardManager.h"
#include "online/ServerCall.h"
#include "online/ServerRecords.h"
#include "platform/DeviceIdentity.h"
#include "platform/Settings.h"
#include "state/GeneralDataManager.h"
#include "state/PrefManager.h"
#include "state/StoreKeys.h"

using Manager::PrefManager;

void SendScrewData::Awake() {
  SingletonComponent::Awake();
  const engine::Settings& settings = engine::Engine::Current().settings();
  apiUrl = server_call::Endpoint(settings.GetString(engine::setting::GameServerHost), server_records::kScorePath);
  sessionId = settings.GetString(engine::setting::ScoreSession);
}

void SendScrewData::Start() {
  if (!registered()) return;
  if (PrefManager::GetInt(StoreKeys::ScrewData.name, StoreKeys::ScrewData.missing) != 0) return;
  PrefManager::SetInt(StoreKeys::ScrewData.name, 1);
  // Cleared before the routine starts, so that ProcessResponse takes the branch that stores the
  // name.
  hasUsernameBeenSaved = false;
  StartRoutine(PostDataRoutine());
}

void SendScrewData::Senddatatoserver() { StartRoutine(PostDataRoutine()); }

engine::Routine SendScrewData::PostDataRoutine() {
  const engine::DeviceIdentity* device = engine::DeviceIdentity::Find();
  if (!device) {
    spdlog::error("POST failed: this run has no device identity to upload for");
    co_return;
  }
  server_records::RequestData request;
  request.device_id = device->deviceUniqueIdentifier();
  request.username = GeneralDataManager::UserName();
  request.score = GeneralDataManager::TotalScrew();
  const std::shared_ptr<const server_call::Answer> answer =
      server_call::PostJson(apiUrl, server_records::ToWire(request), sessionId);
  // The lambda holds its own share of the answer, so the flag it polls stays alive as long as the
  // condition does.
  const auto finished = [answer] { return answer->done; };
  co_await engine::WaitUntil(finished);
  if (!answer->response.ok()) {
    server_call::LogFailure("POST failed: ", answer->response);
    co_return;
  }
  spdlog::info("POST successful! Response: {}", answer->response.body);
  ProcessResponse(answer->response.body);
}

void SendScrewData::ProcessResponse(const std::string& jsonResponse) {
  // Once the name is saved the body is not parsed at all, so every answer passed in leads to the
  // reload. With several uploads under way, the first answer that brings a name settles it.
  if (hasUsernameBeenSaved) {
    spdlog::info("Username has already been saved.");
  } else {
    server_records::ResponseData response;
    if (!server_records::FromWire(jsonResponse, response)) {
      spdlog::error("Failed to save username. Message: the answer is not a JSON object");
      return;
    }
    if (!response.success) {
      spdlog::error("Failed to save username. Message: {}", response.message);
      return;
    }
    // An answer without a name stores none: a later answer of this run may still bring it.
    if (response.data.username.empty()) {
      spdlog::warn("Failed to save username. Message: the answer names no player");
    } else {
      GeneralDataManager::UserName(response.data.username);
      hasUsernameBeenSaved = true;
      spdlog::info("Username saved: {}", GeneralDataManager::UserName());
    }
  }
  // Reached also when the answer carried no name; an unreadable or refused answer has returned
  // above and leaves the list as it is.
  if (LeaderboardManager* board = LeaderboardManager::Inst()) board->refreshdata();
}
