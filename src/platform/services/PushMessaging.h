#pragma once
// The local stand-in for the hosted push-messaging service. It keeps this installation's
// registration token and the topics it subscribed to in a small JSON record,
// {"token": "...", "topics": ["general"]}, written whenever either changes. Messages
// come in through Deliver (a local sender, a test) and go to the registered handler.
// Main thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"

namespace engine {

struct PushMessage {
  std::string from;  // the sender, e.g. "/topics/general"
  std::map<std::string, std::string> data;
};

// What the record holds: this installation's token and its topics.
struct PushRecord {
  std::string token;
  std::vector<std::string> topics;
};

// The record in `text`, or nothing when it is not one (bounded like every outside JSON).
// Pure; never throws.
std::optional<PushRecord> ParsePushRecord(std::string_view text);

class PushMessaging final : public EngineModule {
 public:
  static constexpr std::string_view kRecordFileName = "push.json";
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;

  // Reads the record in `recordFile`; an empty path keeps it in memory only. A record
  // that is missing or does not parse starts empty (the latter with a warning).
  explicit PushMessaging(std::filesystem::path recordFile);

  // The push-messaging module of the current engine, or null when there is none.
  static PushMessaging* Find();

  // Registers the handlers, replacing earlier ones, and hands `onToken` this
  // installation's token at once (made and recorded on first use). The token is a
  // credential: never log it.
  void Listen(TokenHandler onToken, MessageHandler onMessage);
  // Records `topic` (once) and then calls `done`. A record that cannot be written logs a
  // warning; the subscription holds for this run.
  void Subscribe(std::string_view topic, const std::function<void()>& done);
  const std::vector<std::string>& topics() const { return topics_; }

  // A message for this installation: handed to the message handler, dropped without one.
  void Deliver(const PushMessage& message);

 private:
  void Save() const;

  std::filesystem::path recordFile_;
  std::string token_;
  std::vector<std::string> topics_;
  MessageHandler onMessage_;
};

}  // namespace engine
