/*
 * Sends won games and board requests to the game server and turns the replies into text. Upload
 * and Ask build a request from the device identity and return an answer that fills in later. Once
 * it is done, the caller passes it to Read, which yields the board or nothing, and BoardText lays
 * the board out as lines.
 */
#include "challenge/DailyBoard.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "challenge/DailyChallengeScreen.h"
#include "platform/DeviceIdentity.h"
#include "platform/Engine.h"
#include "platform/Settings.h"
#include "state/GeneralDataManager.h"

namespace daily_board {

namespace {

std::shared_ptr<const server_call::Answer> Post(std::string_view path, const std::string& body) {
  // Host and session are read from the settings on each call, so a changed value applies from the
  // next request.
  const engine::Settings& settings = engine::Engine::Current().settings();
  return server_call::PostJson(server_call::Endpoint(settings.GetString(engine::setting::GameServerHost), path), body,
                               settings.GetString(engine::setting::ScoreSession));
}

std::shared_ptr<const server_call::Answer> NoDevice() {
  auto answer = std::make_shared<server_call::Answer>();
  // Marked done at once, so a caller polling the answer does not wait for a transfer that was
  // never started.
  answer->done = true;
  answer->response.error = "this run has no device identity";
  return answer;
}

std::string Place(const server_records::DailyEntry& e) {
  return fmt::format("{}. {}  {}", e.rank, e.username, ResultWords(static_cast<int>(e.moves), static_cast<int>(e.seconds)));
}

}  // namespace

std::shared_ptr<const server_call::Answer> Upload(int day, int tier, const std::vector<std::string>& taps, int seconds) {
  const engine::DeviceIdentity* device = engine::DeviceIdentity::Find();
  if (!device) return NoDevice();
  return Post(server_records::kDailyResultPath,
              server_records::ToWire(server_records::DailyResult{device->deviceUniqueIdentifier(),
                                                                 GeneralDataManager::UserName(), day, tier, taps, seconds}));
}

std::shared_ptr<const server_call::Answer> Ask(int day, int tier) {
  const engine::DeviceIdentity* device = engine::DeviceIdentity::Find();
  if (!device) return NoDevice();
  return Post(server_records::kDailyBoardPath,
              server_records::ToWire(server_records::DailyBoardRequest{device->deviceUniqueIdentifier(), day, tier}));
}

std::optional<server_records::DailyBoard> Read(const server_call::Answer& answer) {
  if (!answer.response.ok()) {
    server_call::LogFailure("The board of the day: ", answer.response);
    return std::nullopt;
  }
  server_records::DailyBoardResponse read;
  // A reply that does not parse may leave no message, in which case the raw body is logged.
  if (!server_records::FromWire(answer.response.body, read) || !read.success) {
    spdlog::warn("The board of the day: refused: {}", read.message.empty() ? answer.response.body : read.message);
    return std::nullopt;
  }
  return read.data;
}

std::string BoardText(const server_records::DailyBoard& board) {
  if (board.top.empty()) return "No one has won today's level yet";
  std::string text;
  bool ownListed = false;
  for (const server_records::DailyEntry& e : board.top) {
    text += Place(e) + "\n";
    // The player is recognised by rank. With ranks 1 to 10 listed, an own rank of 3 adds nothing,
    // while 14 adds an ellipsis and a line of its own. A rank of 0 or less adds no line.
    ownListed = ownListed || e.rank == board.own.rank;
  }
  if (board.own.rank > 0 && !ownListed) text += "…\n" + Place(board.own) + "\n";
  return text + fmt::format("{} played today", board.players);
}

}  // namespace daily_board
