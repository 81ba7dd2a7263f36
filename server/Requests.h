#pragma once
// The checks every request body passes before anything is stored: JSON in UTF-8, an object,
// each field present with its JSON type and within its length. Pure; any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "online/ServerRecords.h"

namespace tornel_server {

// Lengths in bytes of UTF-8.
inline constexpr std::size_t kMaxBodyBytes = 8192;
inline constexpr std::size_t kMaxDeviceIdBytes = 128;
inline constexpr std::size_t kMaxDeviceNameBytes = 128;
inline constexpr std::size_t kMaxUsernameBytes = 64;
inline constexpr std::size_t kMaxFeedbackBytes = 4000;
inline constexpr std::size_t kMaxGameNameBytes = 64;
inline constexpr std::size_t kMaxPageDigits = 6;
inline constexpr std::size_t kMaxTaps = 600;      // far more than the largest level's screws
inline constexpr std::size_t kMaxTapBytes = 32;
inline constexpr std::int64_t kMaxDailySeconds = 7 * 24 * 3600;

// A request answered with `status` and {"success": false, "message": message}.
struct Refusal {
  int status = 400;
  std::string message;
};

template <class Record>
using Checked = std::variant<Record, Refusal>;

Checked<server_records::RequestData> CheckUpload(std::string_view body);
// page_number is checked to be decimal text from 1 to 999999.
Checked<server_records::LeaderboardRequest> CheckLeaderboard(std::string_view body);
Checked<server_records::Feedback> CheckFeedback(std::string_view body);
// The day and tier are checked for their range only: the service judges the level.
Checked<server_records::DailyResult> CheckDailyResult(std::string_view body);
Checked<server_records::DailyBoardRequest> CheckDailyBoard(std::string_view body);
// Whether a feedback request's kFeedbackIdHeader has its form: 32 lower-case hexadecimal digits.
bool IsFeedbackId(std::string_view id);

}  // namespace tornel_server
