#pragma once
// The board of the day on the game server (the settings game_server_host and score_session):
// the upload of a won game of the level of the day and the request of the board, both
// answered with the board (the first ten and the player's own place). The server replays
// the taps before it ranks them. As the other server calls, a call that finds no server is
// a normal state for a game that plays offline: the screens then show the player's own best.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/ServerCall.h"
#include "online/ServerRecords.h"

namespace daily_board {

// The calls; each answer is done once its transfer has ended (at once without a device
// identity or the HTTP module, with an error).
std::shared_ptr<const server_call::Answer> Upload(int day, int tier, const std::vector<std::string>& taps, int seconds);
std::shared_ptr<const server_call::Answer> Ask(int day, int tier);

// The board of a finished call; none when no server answered or it refused (logged).
std::optional<server_records::DailyBoard> Read(const server_call::Answer& answer);

// The board as lines: "1. Name  34 moves in 1:12", the own place last when it is not among
// the first ten, and how many played.
std::string BoardText(const server_records::DailyBoard& board);

}  // namespace daily_board
