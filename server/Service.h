#pragma once
// The endpoints and the health check, apart from HTTP: a call's body, session headers
// and client address in, a status and a JSON body out. Every refusal answers
// {"success": false, "message": ...}, stores nothing and writes one log line, in which a
// device appears only as a prefix of its hash and a session never appears.
//
// Refusals of the transport (session, size, shape, rate) carry an HTTP error status; a
// well-formed upload the ranking cannot take (a falling score, a rise no level pays) is
// answered 200 with "success" false, the answer the game's client reads as a refusal.

#include <optional>
#include <string>
#include <string_view>

#include "Config.h"
#include "DailyLevels.h"
#include "RateLimiter.h"
#include "Storage.h"

namespace tornel_server {

struct Call {
  std::string_view body;
  std::optional<std::string_view> cookie;  // the "Cookie" header, when sent
  std::string address;                     // the client's address
  std::optional<std::string_view> feedbackId;  // the feedback's kFeedbackIdHeader, when sent
  std::optional<std::string_view> sessionHeader;  // the kSessionHeader, when sent
};

struct Answer {
  int status = 200;
  std::string body;
};

class Service {
 public:
  Service(Storage& storage, const Config& config);

  Answer Upload(const Call& call);
  Answer Leaderboard(const Call& call);
  Answer Feedback(const Call& call);
  // A won game of the level of today: replayed, ranked, answered with the day's board.
  Answer DailyResult(const Call& call);
  Answer DailyBoard(const Call& call);
  Answer Health();
  // The answer to a request the HTTP layer refused itself (too large, unknown path).
  Answer Refuse(std::string_view path, const std::string& address, int status, std::string_view message);

 private:
  // A refusal answer for `call` when its rate or session is wrong.
  std::optional<Answer> Gate(std::string_view path, const Call& call, const std::string* session);

  Storage& storage_;
  const Config& config_;
  RateLimiter limiter_;
  DailyLevels daily_;
};

}  // namespace tornel_server
