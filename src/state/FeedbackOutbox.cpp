/*
 * Keeps a queue of feedback texts as one JSON list under a single store key. Nothing is cached:
 * each call parses the list anew through Pending, and Add and Confirm write the whole list back
 * through Store. New records go to the end and Next looks at the front, which keeps the oldest
 * first.
 */
#include "state/FeedbackOutbox.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/Utf8.h"
#include "state/PrefManager.h"

using Manager::PrefManager;

namespace FeedbackOutbox {
namespace {

using Json = nlohmann::json;

std::string NewId() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  std::string id(32, '0');
  for (char& c : id) c = "0123456789abcdef"[digit(device)];
  return id;
}

std::string Trimmed(std::string text) {
  const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\t'; };
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  // `base` of the reverse iterator points just past the last kept character. For a text of blanks
  // only, `last` lands at the beginning and `first` at the end, so the test below yields an empty
  // string.
  const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

void Store(const std::vector<FeedbackRecord>& records) {
  Json list = Json::array();
  for (const FeedbackRecord& r : records) list.push_back({{"id", r.id}, {"text", r.text}});
  // `dump` throws on invalid UTF-8, so a text must have been cleaned before it gets here, as Add
  // does.
  PrefManager::SetString(kKey, list.dump());
}

}  // namespace

Added Add(std::string_view text) {
  // Trimming comes after the cut, so leading blanks count towards the limit, and blanks exposed by
  // the cut are removed too.
  std::string kept = Trimmed(engine::FirstCodePoints(engine::PlainText(text, true), kTextLimit));
  if (kept.empty()) return Added::Empty;
  std::vector<FeedbackRecord> records = Pending();
  if (records.size() >= kMostWaiting) {
    spdlog::warn("FeedbackOutbox::Add: {} texts wait to be sent already; this one is not kept", records.size());
    return Added::Full;
  }
  records.push_back({NewId(), std::move(kept)});
  Store(records);
  return Added::Kept;
}

std::vector<FeedbackRecord> Pending() {
  const std::string stored = PrefManager::GetString(kKey, "");
  if (stored.empty()) return {};
  // With exceptions turned off, damaged text gives a discarded value, which fails the array test
  // below.
  const Json list = Json::parse(stored, nullptr, false);
  std::vector<FeedbackRecord> records;
  if (!list.is_array()) {
    spdlog::warn("FeedbackOutbox: the stored \"{}\" is not a JSON list; reading it as empty", kKey);
    return records;
  }
  for (const Json& entry : list) {
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("text") ||
        !entry["text"].is_string()) {
      // A record passed over here is also gone from the store after the next Add or Confirm, as
      // they write back only what Pending returned.
      spdlog::warn("FeedbackOutbox: a stored record is not {{\"id\", \"text\"}}; passed over");
      continue;
    }
    records.push_back({entry["id"].get<std::string>(), entry["text"].get<std::string>()});
  }
  return records;
}

// Leaves the record in the store, so repeated calls give the same one until Confirm removes it.
std::optional<FeedbackRecord> Next() {
  std::vector<FeedbackRecord> records = Pending();
  if (records.empty()) return std::nullopt;
  return std::move(records.front());
}

bool Confirm(std::string_view id) {
  std::vector<FeedbackRecord> records = Pending();
  const auto it = std::find_if(records.begin(), records.end(), [&](const FeedbackRecord& r) { return r.id == id; });
  if (it == records.end()) return false;
  records.erase(it);
  Store(records);
  return true;
}

}  // namespace FeedbackOutbox
