#pragma once
// One POST of a JSON body to the game's servers, as a timed routine waits for it: the
// request goes out at once and the routine waits on the answer's `done`. Shared by the
// score upload, the leaderboard pages and the feedback sender.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpClient.h"

namespace server_call {

// The answer of one call: `done` once the transfer has ended (or could not start).
struct Answer {
  bool done = false;
  engine::HttpResponse response;
};

// Sends POST `url` with `body`, "Content-Type: application/json", when `session` is not
// empty "Cookie: PHPSESSID=<session>" (in the browser, which sends no cookie of a page's
// making, "X-Tornel-Session: <session>"), and the `extra` headers ("Name: value"). Without the
// engine's HTTP module the answer is done at once with an error.
std::shared_ptr<const Answer> PostJson(std::string url, std::string body, std::string_view session,
                                       const std::vector<std::string>& extra = {});

// Why a finished call is no success: the transport's error text, or "HTTP <status>".
std::string FailureText(const engine::HttpResponse& response);

// Logs `what` followed by the failure text: as information when no answer arrived (the
// player is offline or no server is set up, a normal state for a game that plays offline),
// as an error when a server answered with a refusal.
void LogFailure(std::string_view what, const engine::HttpResponse& response);

// A base address of the settings ("http://host:port", no trailing slash) joined with a path.
std::string Endpoint(std::string_view host, std::string_view path);

}  // namespace server_call
