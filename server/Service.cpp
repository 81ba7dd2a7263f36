/*
 * Turns a call into a status and a JSON body in fixed steps. Gate checks the rate and the session,
 * a Check function turns the body into either a Refusal or a typed request, and the storage work
 * then runs inside Guarded with the device identifier hashed. The first step that fails answers
 * the call, so storage is touched only after the earlier steps have passed. Health skips these
 * steps and just asks the storage. The handlers share the storage, the configuration, the rate
 * limiter and the daily levels; the rest is local to one call.
 */
#include "Service.h"

#include <spdlog/spdlog.h>

#include "Requests.h"
#include "Secrets.h"

namespace tornel_server {

namespace records = server_records;

// Storage and config are kept by reference and must outlive the service. Sessions, page size and
// score rise are read from config at each call, while the limiter is set up once, here.
Service::Service(Storage& storage, const Config& config)
    : storage_(storage), config_(config), limiter_(config.ratePerSecond, config.rateBurst) {}

// The message goes to the log and to the client alike, so it must be fit for both.
Answer Service::Refuse(std::string_view path, const std::string& address, int status, std::string_view message) {
  spdlog::warn("refused {} from {}: {} ({})", path, address, message, status);
  return {status, records::ToWire(records::StatusResponse{false, std::string(message)})};
}

// An empty result means the call may go on. A null session skips the session check but still
// counts against the rate.
std::optional<Answer> Service::Gate(std::string_view path, const Call& call, const std::string* session) {
  // The rate comes first, so calls with a wrong session use up the address's allowance too.
  if (!limiter_.Allow(call.address)) return Refuse(path, call.address, 429, "too many requests");
  if (session) {
    // A Cookie header that lacks the session cookie counts as no cookie, and the session header
    // can then pass alone.
    const std::optional<std::string> cookie =
        call.cookie ? CookieValue(*call.cookie, records::kSessionCookieName) : std::nullopt;
    // Every session sent must be the right one, so a cookie and a header that disagree are
    // refused; both are compared, whatever the first comparison found.
    const bool cookieRight = !cookie || SameSecret(*cookie, *session);
    const bool headerRight = !call.sessionHeader || SameSecret(*call.sessionHeader, *session);
    // An absent session counts as right above, so with neither sent both flags are true and only
    // the first condition refuses the call.
    if ((!cookie && !call.sessionHeader) || !cookieRight || !headerRight)
      return Refuse(path, call.address, 401, "wrong or missing session");
  }
  return std::nullopt;
}

namespace {

// Runs `body`, answering a database failure with a 500 and its log line.
template <class Body>
Answer Guarded(std::string_view path, const std::string& address, Body body) {
  // The body runs before Guarded returns, so the handlers' lambdas may capture their locals by
  // reference. Exceptions other than DatabaseError pass through to the caller.
  try {
    return body();
  } catch (const DatabaseError& e) {
    spdlog::error("{} from {}: {}", path, address, e.what());
    // The client gets a fixed text; the database's own message stays in the log.
    return {500, records::ToWire(records::StatusResponse{false, "the server could not answer"})};
  }
}

}  // namespace

Answer Service::Upload(const Call& call) {
  constexpr std::string_view path = records::kScorePath;
  if (auto refused = Gate(path, call, &config_.scoreSession)) return *refused;
  auto checked = CheckUpload(call.body);
  if (auto* r = std::get_if<Refusal>(&checked)) return Refuse(path, call.address, r->status, r->message);
  // This refers into checked, which therefore has to live until Guarded has returned.
  const auto& request = std::get<records::RequestData>(checked);
  const std::string key = HashHex(request.device_id);
  return Guarded(path, call.address, [&]() -> Answer {
    const UploadOutcome out = storage_.Upload(
        {key, request.device_name, request.username, request.score, request.level, config_.maxScoreRise});
    // The storage decides the outcome. The two refusals return from the switch; an insert and an
    // update leave it to share the answer below.
    switch (out.kind) {
      case UploadOutcome::Kind::Falls:
        spdlog::warn("refused {} from {} device {}: the score {} is below the stored {}", path, call.address,
                     LogTag(key), request.score, out.storedScore);
        return {200, records::ToWire(records::StatusResponse{false, "the score is below the stored score"})};
      case UploadOutcome::Kind::RisesTooFast:
        spdlog::warn("refused {} from {} device {}: the score {} rises from {} by more than {}", path, call.address,
                     LogTag(key), request.score, out.storedScore, config_.maxScoreRise);
        return {200, records::ToWire(records::StatusResponse{false, "the score rises more than the levels pay"})};
      case UploadOutcome::Kind::Inserted:
      case UploadOutcome::Kind::Updated:
        break;
    }
    const bool inserted = out.kind == UploadOutcome::Kind::Inserted;
    spdlog::debug("{} device {}: score {}", path, LogTag(key), request.score);
    // The username comes from the outcome, not from the request, so the client learns the name the
    // storage reports.
    return {200, records::ToWire(records::ResponseData{{out.username}, inserted ? "insert" : "update", true,
                                                       inserted ? "player added" : "score stored"})};
  });
}

Answer Service::Leaderboard(const Call& call) {
  constexpr std::string_view path = records::kLeaderboardPath;
  if (auto refused = Gate(path, call, &config_.leaderboardSession)) return *refused;
  auto checked = CheckLeaderboard(call.body);
  if (auto* r = std::get_if<Refusal>(&checked)) return Refuse(path, call.address, r->status, r->message);
  const auto& request = std::get<records::LeaderboardRequest>(checked);
  const std::string key = HashHex(request.device_id);
  return Guarded(path, call.address, [&]() -> Answer {
    // The page number arrives as text and must be numeric by now: what stoll throws is not a
    // DatabaseError, so Guarded would not turn it into a 500.
    const Page page = storage_.ReadPage(std::stoll(request.page_number), config_.pageSize, key);
    records::LeaderboardResponse out;
    out.success = true;
    for (const RankedRow& row : page.rows) {
      // Other players' device identifiers are never sent (nor stored: only their hashes
      // are); the requester recognises its own row by its own identifier.
      out.data.game_list.leaderboard.push_back({row.rank, row.deviceKey == key ? request.device_id : "",
                                                row.deviceName, row.username, std::to_string(row.score),
                                                std::to_string(row.level), "", row.createdAt});
    }
    records::DeviceRank& own = out.data.game_list.device_rank;
    own.device_id = request.device_id;
    // A device without a ranked row still gets its identifier back, with rank, username and score
    // left at their defaults.
    if (page.own) {
      own.rank = std::to_string(page.own->rank);
      own.username = page.own->username;
      own.score = std::to_string(page.own->score);
    }
    return {200, records::ToWire(out)};
  });
}

Answer Service::Feedback(const Call& call) {
  constexpr std::string_view path = records::kFeedbackPath;
  // The game sends its feedback without a session: only the rate and the checks guard it.
  if (auto refused = Gate(path, call, nullptr)) return *refused;
  auto checked = CheckFeedback(call.body);
  if (auto* r = std::get_if<Refusal>(&checked)) return Refuse(path, call.address, r->status, r->message);
  const auto& request = std::get<records::Feedback>(checked);
  // A missing identifier passes, but one that is sent must be well formed, since it becomes the
  // key by which a repeat is recognised.
  if (call.feedbackId && !IsFeedbackId(*call.feedbackId))
    return Refuse(path, call.address, 400, "the Idempotency-Key is not 32 lower-case hexadecimal digits");
  const std::string recordKey(call.feedbackId.value_or(""));
  return Guarded(path, call.address, [&]() -> Answer {
    // Sent again under the same key (the game lost the answer), it is kept once.
    storage_.AddFeedback(
        {HashHex(request.device_id), request.device_name, request.feedback, request.game_name, "", recordKey});
    return {200, records::ToWire(records::StatusResponse{true, "feedback received"})};
  });
}

namespace {

// Shared by both daily handlers, so the board after a result is as long as the one read alone.
constexpr std::int64_t kDailyTop = 10;

records::DailyEntry EntryOf(const DailyPlace& p) { return {p.rank, p.username, p.moves, p.seconds}; }

records::DailyBoardResponse BoardOf(const DailyStanding& standing, std::string message) {
  records::DailyBoardResponse out;
  out.success = true;
  out.message = std::move(message);
  for (const DailyPlace& p : standing.top) out.data.top.push_back(EntryOf(p));
  // The own place is filled apart from the top, so a device ranked 37th sees its place beside the
  // first ten.
  if (standing.own) out.data.own = EntryOf(*standing.own);
  out.data.players = standing.players;
  return out;
}

}  // namespace

Answer Service::DailyResult(const Call& call) {
  constexpr std::string_view path = records::kDailyResultPath;
  if (auto refused = Gate(path, call, &config_.scoreSession)) return *refused;
  auto checked = CheckDailyResult(call.body);
  if (auto* r = std::get_if<Refusal>(&checked)) return Refuse(path, call.address, r->status, r->message);
  const auto& request = std::get<records::DailyResult>(checked);
  const std::string key = HashHex(request.device_id);
  // Only today's level is ranked: a result kept back for another day is refused.
  if (request.day != UtcDay()) {
    spdlog::warn("refused {} from {} device {}: the result is for day {}, not today's {}", path, call.address,
                 LogTag(key), request.day, UtcDay());
    return {200, records::ToWire(records::StatusResponse{false, "the result is not for today's level"})};
  }
  std::string why;
  // The reason in why goes only to the log; the client is told just that the taps do not win.
  if (!daily_.Wins(static_cast<int>(request.day), static_cast<int>(request.tier), request.taps, why)) {
    spdlog::warn("refused {} from {} device {}: {}", path, call.address, LogTag(key), why);
    return {200, records::ToWire(records::StatusResponse{false, "the taps do not win the level of the day"})};
  }
  return Guarded(path, call.address, [&]() -> Answer {
    // Moves are counted from the taps just replayed, not taken from a number in the request: 14
    // taps are stored as 14 moves.
    storage_.KeepDailyResult({request.day, request.tier, key, request.username.empty() ? "Player" : request.username,
                              static_cast<std::int64_t>(request.taps.size()), request.seconds});
    // Read after the result is kept, so the board already takes it into account.
    return {200, records::ToWire(BoardOf(storage_.ReadDaily(request.day, request.tier, kDailyTop, key), "result kept"))};
  });
}

// Takes the same session as the score uploads. Unlike DailyResult, it does not compare the day
// with UtcDay itself, and it stores nothing.
Answer Service::DailyBoard(const Call& call) {
  constexpr std::string_view path = records::kDailyBoardPath;
  if (auto refused = Gate(path, call, &config_.scoreSession)) return *refused;
  auto checked = CheckDailyBoard(call.body);
  if (auto* r = std::get_if<Refusal>(&checked)) return Refuse(path, call.address, r->status, r->message);
  const auto& request = std::get<records::DailyBoardRequest>(checked);
  const std::string key = HashHex(request.device_id);
  return Guarded(path, call.address, [&]() -> Answer {
    return {200, records::ToWire(BoardOf(storage_.ReadDaily(request.day, request.tier, kDailyTop, key), "board"))};
  });
}

// Needs no session and spends no rate allowance. A failed check answers 503, apart from the 500 of
// a call whose storage work failed.
Answer Service::Health() {
  if (storage_.Healthy()) return {200, records::ToWire(records::StatusResponse{true, "ok"})};
  spdlog::error("health: the database does not answer");
  return {503, records::ToWire(records::StatusResponse{false, "the database does not answer"})};
}

}  // namespace tornel_server
