/*
 * Keeps a push token and a list of topics in memory, mirrored to a JSON file, and passes incoming
 * messages to one handler. The constructor loads the file if there is one. Listen makes a token
 * when none was loaded, and both Listen and Subscribe rewrite the whole file after a change.
 * Handlers run inside the call that triggers them, and a message delivered before Listen is
 * dropped.
 */
#include "platform/services/PushMessaging.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "platform/BoundedJson.h"
#include "platform/RegularFile.h"

namespace engine {
namespace {

// 32 hex digits from the system's entropy source.
std::string NewToken() {
  // Each draw fills eight digits. The zero padding keeps the length fixed, so a draw of 5 adds
  // "00000005", and the ninth char of the buffer holds the terminator.
  std::random_device entropy;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(entropy()));
    token += part;
  }
  return token;
}

// A token and a handful of topic names.
constexpr JsonLimits kRecordLimits{.maxBytes = 64u << 10, .maxDepth = 4};

}  // namespace

std::optional<PushRecord> ParsePushRecord(std::string_view text) {
  std::string error;
  const std::optional<nlohmann::json> record = ParseJson(text, kRecordLimits, error);
  if (!record || !record->is_object()) return std::nullopt;
  const auto token = record->find("token");
  const auto topics = record->find("topics");
  if (token == record->end() || !token->is_string() || topics == record->end() || !topics->is_array())
    return std::nullopt;
  PushRecord out{token->get<std::string>(), {}};
  // Entries that are not text are skipped without rejecting the record: ["general", 7] yields just
  // "general".
  for (const auto& topic : *topics)
    if (topic.is_string()) out.topics.push_back(topic.get<std::string>());
  return out;
}

PushMessaging::PushMessaging(std::filesystem::path recordFile) : recordFile_(std::move(recordFile)) {
  std::error_code ec;
  if (recordFile_.empty() || !std::filesystem::exists(recordFile_, ec)) return;
  std::string error;
  const std::optional<std::string> text = ReadRegularFile(recordFile_, kRecordLimits.maxBytes, error);
  const std::optional<PushRecord> record = text ? ParsePushRecord(*text) : std::nullopt;
  if (!record) {
    spdlog::warn("PushMessaging: {} is not a push record; starting with a new token and no topics",
                 recordFile_.string());
    return;
  }
  token_ = std::move(record->token);
  topics_ = std::move(record->topics);
}

PushMessaging* PushMessaging::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetModule<PushMessaging>() : nullptr;
}

void PushMessaging::Listen(TokenHandler onToken, MessageHandler onMessage) {
  onMessage_ = std::move(onMessage);
  // An empty token means no usable one was loaded. Saving before the handler runs lets the next
  // run read back the same token, provided the write succeeds.
  if (token_.empty()) {
    token_ = NewToken();
    Save();
  }
  if (onToken) onToken(token_);
}

void PushMessaging::Subscribe(std::string_view topic, const std::function<void()>& done) {
  if (std::find(topics_.begin(), topics_.end(), topic) == topics_.end()) {
    topics_.emplace_back(topic);
    Save();
  }
  // Runs before Subscribe returns, also for a topic already held, where nothing is written.
  if (done) done();
}

void PushMessaging::Deliver(const PushMessage& message) {
  if (onMessage_) onMessage_(message);
}

void PushMessaging::Save() const {
  if (recordFile_.empty()) return;
  std::error_code ignored;  // a folder that cannot be made shows up as a failed write
  std::filesystem::create_directories(recordFile_.parent_path(), ignored);
  std::string error;
  if (!ReplaceFile(recordFile_, nlohmann::json{{"token", token_}, {"topics", topics_}}.dump(2) + '\n', error))
    spdlog::warn("PushMessaging: cannot write {}: {}; kept for this run only", recordFile_.string(), error);
}

}  // namespace engine
