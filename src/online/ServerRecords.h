#pragma once
// The JSON bodies the game and its server speak: the score upload, the leaderboard page and
// the feedback request, each with its answer. Header-only and free of the engine, so the
// server (server/) builds from this one file.
//
// Writing keeps the keys in declaration order (the order on the wire). Reading is lenient,
// as the game's JSON utility is: a missing key or one of the wrong type leaves the field's
// default and unknown keys are ignored. The server checks types and lengths itself before
// it reads a request.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace server_records {

using Json = nlohmann::ordered_json;

// Paths on the game server ("/api/NutTwistAdd.php", "/api/Leadarboard.php") and on the
// feedback server.
inline constexpr std::string_view kScorePath = "/api/NutTwistAdd.php";
inline constexpr std::string_view kLeaderboardPath = "/api/Leadarboard.php";
inline constexpr std::string_view kFeedbackPath = "/api/Feedback_Game.php";

// The header a feedback request may carry its record's identifier in (32 lower-case
// hexadecimal digits, random): a request sent again under the same identifier is kept once.
inline constexpr std::string_view kFeedbackIdHeader = "Idempotency-Key";

// The "Cookie" header value is this name, "=", then the session identifier.
inline constexpr std::string_view kSessionCookieName = "PHPSESSID";
// The header that carries the bare session identifier where a client may not send a cookie
// (a page's fetch); the server takes either, and when both come they must agree.
inline constexpr std::string_view kSessionHeader = "X-Tornel-Session";
// Development session identifiers (32 hexadecimal digits), the defaults of the settings
// on both sides; a deployment sets its own. The upload and the leaderboard use different ones.
inline constexpr std::string_view kDefaultScoreSession = "7f3a9c2e5b8d4f1a6e0c3b9d2a7f5e81";
inline constexpr std::string_view kDefaultLeaderboardSession = "c41e8b7a2f9d3c6e0b5a8f1d4e7c2b93";

// The "Cookie" header value for `session`.
inline std::string SessionCookieHeader(std::string_view session) {
  return std::string(kSessionCookieName) + "=" + std::string(session);
}

namespace detail {
// The value under `key` when it has the field's JSON kind; otherwise the field stays as it is.
template <class T>
void Read(const Json& j, const char* key, T& field) {
  const auto it = j.find(key);
  if (it == j.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) field = it->template get<std::string>();
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {  // a list of texts
    if (!it->is_array()) return;
    field.clear();
    for (const Json& e : *it) field.push_back(e.is_string() ? e.template get<std::string>() : std::string());
  } else if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) field = it->template get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (it->is_number_integer()) field = it->template get<T>();
  } else if constexpr (requires { typename T::value_type; }) {  // a list of records
    if (!it->is_array()) return;
    field.clear();
    for (const Json& e : *it) field.push_back(e.is_object() ? e.template get<typename T::value_type>()
                                                            : typename T::value_type{});
  } else {  // a nested record
    if (it->is_object()) field = it->template get<T>();
  }
}
}  // namespace detail

// ---- Score upload: POST kScorePath with the score session cookie --------------------------

struct RequestData {
  std::string device_id;
  std::string device_name = "Not required";
  std::string username;  // empty until the server has named the player
  std::int64_t score = 0;  // the lifetime screw total
  std::int64_t level = 0;  // always 0
};

struct ResponseInnerData {
  std::string username;  // the name the server holds for the device
};

struct ResponseData {
  ResponseInnerData data;
  std::string method;
  bool success = false;
  std::string message;
};

// ---- Leaderboard page: POST kLeaderboardPath with the leaderboard session cookie ----------

// Both members are text: page 1 is sent as "1".
struct LeaderboardRequest {
  std::string page_number;
  std::string device_id;
};

struct GameEntry {
  std::int64_t rank = 0;
  std::string device_id;
  std::string device_name;
  std::string username;
  std::string score;  // decimal text
  std::string level_no;
  std::string ipaddress;
  std::string create_at;
};

struct DeviceRank {
  std::string device_id;
  std::string rank;  // decimal text; empty when the device has no score yet
  std::string username;
  std::string score;
};

struct GameList {
  std::vector<GameEntry> leaderboard;  // best first
  DeviceRank device_rank;
};

struct LeaderboardData {
  GameList game_list;
};

struct LeaderboardResponse {
  LeaderboardData data;
  bool success = false;
  std::string message;
};

// ---- The daily challenge: POST kDailyResultPath or kDailyBoardPath with the score session --

inline constexpr std::string_view kDailyResultPath = "/api/DailyResult.php";
inline constexpr std::string_view kDailyBoardPath = "/api/DailyBoard.php";

// A won game of the level of a day: the day (UTC, counted from 1970-01-01) and the obstacle
// tier that name the level, the taps in order (screw names, as the solver's rules count
// them) and the seconds played. The server replays the taps before it ranks the result.
struct DailyResult {
  std::string device_id;
  std::string username;
  std::int64_t day = 0;
  std::int64_t tier = 0;
  std::vector<std::string> taps;
  std::int64_t seconds = 0;
};

struct DailyBoardRequest {
  std::string device_id;
  std::int64_t day = 0;
  std::int64_t tier = 0;
};

// One place on the board of a day: fewest moves first, then the least time, then the
// earliest.
struct DailyEntry {
  std::int64_t rank = 0;  // 0: the device has no result that day
  std::string username;
  std::int64_t moves = 0;
  std::int64_t seconds = 0;
};

struct DailyBoard {
  std::vector<DailyEntry> top;  // the first ten
  DailyEntry own;
  std::int64_t players = 0;  // who played that day's level
};

// The answer to both: the board after the result is kept.
struct DailyBoardResponse {
  DailyBoard data;
  bool success = false;
  std::string message;
};

// ---- Feedback: POST kFeedbackPath, no cookie -----------------------------------------------

struct Feedback {
  std::string device_id;
  std::string device_name;
  std::string feedback;
  std::string game_name = "Tornel";
};

// The feedback answer, and every refusal of every endpoint: {"success": false, "message": ...}.
struct StatusResponse {
  bool success = false;
  std::string message;
};

// ---- JSON, keys in declaration order -------------------------------------------------------

inline void to_json(Json& j, const DailyResult& r) {
  j = Json{{"device_id", r.device_id}, {"username", r.username}, {"day", r.day}, {"tier", r.tier},
           {"taps", r.taps},           {"seconds", r.seconds}};
}
inline void from_json(const Json& j, DailyResult& r) {
  detail::Read(j, "device_id", r.device_id);
  detail::Read(j, "username", r.username);
  detail::Read(j, "day", r.day);
  detail::Read(j, "tier", r.tier);
  detail::Read(j, "taps", r.taps);
  detail::Read(j, "seconds", r.seconds);
}

inline void to_json(Json& j, const DailyBoardRequest& r) {
  j = Json{{"device_id", r.device_id}, {"day", r.day}, {"tier", r.tier}};
}
inline void from_json(const Json& j, DailyBoardRequest& r) {
  detail::Read(j, "device_id", r.device_id);
  detail::Read(j, "day", r.day);
  detail::Read(j, "tier", r.tier);
}

inline void to_json(Json& j, const DailyEntry& r) {
  j = Json{{"rank", r.rank}, {"username", r.username}, {"moves", r.moves}, {"seconds", r.seconds}};
}
inline void from_json(const Json& j, DailyEntry& r) {
  detail::Read(j, "rank", r.rank);
  detail::Read(j, "username", r.username);
  detail::Read(j, "moves", r.moves);
  detail::Read(j, "seconds", r.seconds);
}

inline void to_json(Json& j, const DailyBoard& r) { j = Json{{"top", r.top}, {"own", r.own}, {"players", r.players}}; }
inline void from_json(const Json& j, DailyBoard& r) {
  detail::Read(j, "top", r.top);
  detail::Read(j, "own", r.own);
  detail::Read(j, "players", r.players);
}

inline void to_json(Json& j, const DailyBoardResponse& r) {
  j = Json{{"data", r.data}, {"success", r.success}, {"message", r.message}};
}
inline void from_json(const Json& j, DailyBoardResponse& r) {
  detail::Read(j, "data", r.data);
  detail::Read(j, "success", r.success);
  detail::Read(j, "message", r.message);
}

inline void to_json(Json& j, const RequestData& r) {
  j = Json{{"device_id", r.device_id}, {"device_name", r.device_name}, {"username", r.username},
           {"score", r.score}, {"level", r.level}};
}
inline void from_json(const Json& j, RequestData& r) {
  detail::Read(j, "device_id", r.device_id);
  detail::Read(j, "device_name", r.device_name);
  detail::Read(j, "username", r.username);
  detail::Read(j, "score", r.score);
  detail::Read(j, "level", r.level);
}

inline void to_json(Json& j, const ResponseInnerData& r) { j = Json{{"username", r.username}}; }
inline void from_json(const Json& j, ResponseInnerData& r) { detail::Read(j, "username", r.username); }

inline void to_json(Json& j, const ResponseData& r) {
  j = Json{{"data", r.data}, {"method", r.method}, {"success", r.success}, {"message", r.message}};
}
inline void from_json(const Json& j, ResponseData& r) {
  detail::Read(j, "data", r.data);
  detail::Read(j, "method", r.method);
  detail::Read(j, "success", r.success);
  detail::Read(j, "message", r.message);
}

inline void to_json(Json& j, const LeaderboardRequest& r) {
  j = Json{{"page_number", r.page_number}, {"device_id", r.device_id}};
}
inline void from_json(const Json& j, LeaderboardRequest& r) {
  detail::Read(j, "page_number", r.page_number);
  detail::Read(j, "device_id", r.device_id);
}

inline void to_json(Json& j, const GameEntry& r) {
  j = Json{{"rank", r.rank}, {"device_id", r.device_id}, {"device_name", r.device_name},
           {"username", r.username}, {"score", r.score}, {"level_no", r.level_no},
           {"ipaddress", r.ipaddress}, {"create_at", r.create_at}};
}
inline void from_json(const Json& j, GameEntry& r) {
  detail::Read(j, "rank", r.rank);
  detail::Read(j, "device_id", r.device_id);
  detail::Read(j, "device_name", r.device_name);
  detail::Read(j, "username", r.username);
  detail::Read(j, "score", r.score);
  detail::Read(j, "level_no", r.level_no);
  detail::Read(j, "ipaddress", r.ipaddress);
  detail::Read(j, "create_at", r.create_at);
}

inline void to_json(Json& j, const DeviceRank& r) {
  j = Json{{"device_id", r.device_id}, {"rank", r.rank}, {"username", r.username}, {"score", r.score}};
}
inline void from_json(const Json& j, DeviceRank& r) {
  detail::Read(j, "device_id", r.device_id);
  detail::Read(j, "rank", r.rank);
  detail::Read(j, "username", r.username);
  detail::Read(j, "score", r.score);
}

inline void to_json(Json& j, const GameList& r) {
  j = Json{{"leaderboard", r.leaderboard}, {"device_rank", r.device_rank}};
}
inline void from_json(const Json& j, GameList& r) {
  detail::Read(j, "leaderboard", r.leaderboard);
  detail::Read(j, "device_rank", r.device_rank);
}

inline void to_json(Json& j, const LeaderboardData& r) { j = Json{{"game_list", r.game_list}}; }
inline void from_json(const Json& j, LeaderboardData& r) { detail::Read(j, "game_list", r.game_list); }

inline void to_json(Json& j, const LeaderboardResponse& r) {
  j = Json{{"data", r.data}, {"success", r.success}, {"message", r.message}};
}
inline void from_json(const Json& j, LeaderboardResponse& r) {
  detail::Read(j, "data", r.data);
  detail::Read(j, "success", r.success);
  detail::Read(j, "message", r.message);
}

inline void to_json(Json& j, const Feedback& r) {
  j = Json{{"device_id", r.device_id}, {"device_name", r.device_name}, {"feedback", r.feedback},
           {"game_name", r.game_name}};
}
inline void from_json(const Json& j, Feedback& r) {
  detail::Read(j, "device_id", r.device_id);
  detail::Read(j, "device_name", r.device_name);
  detail::Read(j, "feedback", r.feedback);
  detail::Read(j, "game_name", r.game_name);
}

inline void to_json(Json& j, const StatusResponse& r) {
  j = Json{{"success", r.success}, {"message", r.message}};
}
inline void from_json(const Json& j, StatusResponse& r) {
  detail::Read(j, "success", r.success);
  detail::Read(j, "message", r.message);
}

// The compact JSON text of a record, as it goes on the wire.
template <class Record>
std::string ToWire(const Record& record) {
  return Json(record).dump();
}

// The record read leniently from `text`; false (and `record` untouched) when `text` is not
// a JSON object. Never throws.
template <class Record>
bool FromWire(std::string_view text, Record& record) {
  const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return false;
  Record read{};
  from_json(j, read);
  record = std::move(read);
  return true;
}

}  // namespace server_records
