/*
 * Turns a request body into a typed record or a refusal with its status and message. Each public
 * check hands Check a function that names the fields, their limits and their order; Check parses
 * the body, lets a Fields reader fill the record, and returns the record only if no fault was
 * noted. The order of the reads decides which fault the client hears of, since reads after the
 * first one do nothing.
 */
#include "Requests.h"

#include <algorithm>
#include <limits>

namespace tornel_server {
namespace {

using server_records::Json;

// Parses `body` as one JSON object, or says why not.
std::variant<Json, Refusal> ParseObject(std::string_view body) {
  // Checked before parsing, so an overlong body costs no parser work.
  if (body.size() > kMaxBodyBytes) return Refusal{413, "the body is over " + std::to_string(kMaxBodyBytes) + " bytes"};
  Json j;
  try {
    j = Json::parse(body);
  } catch (const Json::parse_error& e) {
    const std::string what = e.what();
    // The parser checks every string's bytes and its \u escapes.
    if (what.find("UTF-8") != std::string::npos || what.find("surrogate") != std::string::npos)
      return Refusal{400, "the body is not valid UTF-8"};
    return Refusal{400, "the body is not JSON"};
  }
  if (!j.is_object()) return Refusal{400, "the body is not a JSON object"};
  return j;
}

// Reads the fields of one body in turn; the first fault is kept and ends the checks.
class Fields {
 public:
  // Holds a reference only: the parsed object must outlive the reader, as it does in Check.
  explicit Fields(const Json& j) : j_(j) {}

  // A missing field and one of another type get the same refusal. `out` is written only after
  // every check has passed.
  void Text(const char* key, std::string& out, std::size_t maxBytes, bool mayBeEmpty = true) {
    if (refusal_) return;
    const auto it = j_.find(key);
    if (it == j_.end() || !it->is_string()) return Refuse(std::string("\"") + key + "\" must be a string");
    const std::string& s = it->get_ref<const std::string&>();
    if (s.size() > maxBytes)
      return Refuse(std::string("\"") + key + "\" is over " + std::to_string(maxBytes) + " bytes");
    if (!mayBeEmpty && s.empty()) return Refuse(std::string("\"") + key + "\" is empty");
    // Neither database keeps a NUL inside text the same way; no client sends one.
    if (s.find('\0') != std::string::npos) return Refuse(std::string("\"") + key + "\" holds a NUL character");
    out = s;
  }

  void Whole(const char* key, std::int64_t& out, std::int64_t highest) {
    if (refusal_) return;
    const auto it = j_.find(key);
    // A number written as 1.0, or too large for 64 bits, is parsed as floating point and so
    // refused here.
    if (it == j_.end() || !it->is_number_integer())
      return Refuse(std::string("\"") + key + "\" must be a whole number");
    // The parser stores non-negative whole numbers as unsigned. Comparing them unsigned keeps a
    // value such as 2^63 from turning negative before it is measured against `highest`.
    const bool fits = it->is_number_unsigned() ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
                                               : it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() <= highest;
    if (!fits) return Refuse(std::string("\"") + key + "\" must be from 0 to " + std::to_string(highest));
    out = it->get<std::int64_t>();
  }

  // An empty list passes. A fault midway leaves the earlier texts in `out`, which does no harm
  // because Check then drops the record.
  void Texts(const char* key, std::vector<std::string>& out, std::size_t most, std::size_t maxBytes) {
    if (refusal_) return;
    const auto it = j_.find(key);
    if (it == j_.end() || !it->is_array()) return Refuse(std::string("\"") + key + "\" must be a list");
    if (it->size() > most) return Refuse(std::string("\"") + key + "\" holds over " + std::to_string(most));
    for (const Json& e : *it) {
      if (!e.is_string() || e.get_ref<const std::string&>().size() > maxBytes || e.get_ref<const std::string&>().empty())
        return Refuse(std::string("\"") + key + "\" must hold texts of 1 to " + std::to_string(maxBytes) + " bytes");
      out.push_back(e.get<std::string>());
    }
  }

  // Replaces any refusal already held, so a caller must look at refusal() first to keep the
  // earliest fault.
  void Refuse(std::string message) { refusal_ = Refusal{400, std::move(message)}; }
  const std::optional<Refusal>& refusal() const { return refusal_; }

 private:
  const Json& j_;
  std::optional<Refusal> refusal_;
};

// `read` gets the reader and an empty record, and reports faults through the reader rather than by
// a return value.
template <class Record, class Read>
Checked<Record> Check(std::string_view body, Read read) {
  auto parsed = ParseObject(body);
  if (auto* r = std::get_if<Refusal>(&parsed)) return *r;
  Fields fields(std::get<Json>(parsed));
  Record record;
  read(fields, record);
  if (fields.refusal()) return *fields.refusal();
  return record;
}

}  // namespace

// Both names may be empty but must be present. Score and level may go up to 2147483647, the
// highest signed 32-bit value.
Checked<server_records::RequestData> CheckUpload(std::string_view body) {
  return Check<server_records::RequestData>(body, [](Fields& f, server_records::RequestData& r) {
    f.Text("device_id", r.device_id, kMaxDeviceIdBytes, /*mayBeEmpty=*/false);
    f.Text("device_name", r.device_name, kMaxDeviceNameBytes);
    f.Text("username", r.username, kMaxUsernameBytes);
    f.Whole("score", r.score, std::numeric_limits<std::int32_t>::max());
    f.Whole("level", r.level, std::numeric_limits<std::int32_t>::max());
  });
}

Checked<server_records::LeaderboardRequest> CheckLeaderboard(std::string_view body) {
  return Check<server_records::LeaderboardRequest>(body, [](Fields& f, server_records::LeaderboardRequest& r) {
    f.Text("page_number", r.page_number, kMaxPageDigits, /*mayBeEmpty=*/false);
    f.Text("device_id", r.device_id, kMaxDeviceIdBytes, /*mayBeEmpty=*/false);
    // The test below calls front(), which needs a page_number that is not empty; stopping here
    // also keeps the first fault from being overwritten.
    if (f.refusal()) return;
    const bool digits = std::all_of(r.page_number.begin(), r.page_number.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Refusing a leading zero rules out "0" as well as "07", while "10" passes. With at most six
    // digits the highest page is 999999.
    if (!digits || r.page_number.front() == '0') f.Refuse("\"page_number\" must be decimal text from 1");
  });
}

Checked<server_records::Feedback> CheckFeedback(std::string_view body) {
  return Check<server_records::Feedback>(body, [](Fields& f, server_records::Feedback& r) {
    f.Text("device_id", r.device_id, kMaxDeviceIdBytes, /*mayBeEmpty=*/false);
    f.Text("device_name", r.device_name, kMaxDeviceNameBytes);
    f.Text("feedback", r.feedback, kMaxFeedbackBytes);
    f.Text("game_name", r.game_name, kMaxGameNameBytes);
  });
}

Checked<server_records::DailyResult> CheckDailyResult(std::string_view body) {
  return Check<server_records::DailyResult>(body, [](Fields& f, server_records::DailyResult& r) {
    f.Text("device_id", r.device_id, kMaxDeviceIdBytes, /*mayBeEmpty=*/false);
    f.Text("username", r.username, kMaxUsernameBytes);
    f.Whole("day", r.day, std::numeric_limits<std::int32_t>::max());
    f.Whole("tier", r.tier, std::numeric_limits<std::int32_t>::max());
    // The body limit can bite first: 600 taps of 32 bytes would be 19200 bytes, over the 8192 a
    // body may have.
    f.Texts("taps", r.taps, kMaxTaps, kMaxTapBytes);
    f.Whole("seconds", r.seconds, kMaxDailySeconds);
  });
}

Checked<server_records::DailyBoardRequest> CheckDailyBoard(std::string_view body) {
  return Check<server_records::DailyBoardRequest>(body, [](Fields& f, server_records::DailyBoardRequest& r) {
    f.Text("device_id", r.device_id, kMaxDeviceIdBytes, /*mayBeEmpty=*/false);
    f.Whole("day", r.day, std::numeric_limits<std::int32_t>::max());
    f.Whole("tier", r.tier, std::numeric_limits<std::int32_t>::max());
  });
}

// Upper-case digits are refused, so an identifier has just one accepted spelling.
bool IsFeedbackId(std::string_view id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace tornel_server
