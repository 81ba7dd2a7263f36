/*
 * Delivers queued player feedback one text at a time, in an endless routine begun by Start.
 * SendForever looks for waiting work and hands it to PostFeedback, which posts the oldest record
 * and reports back through a bool reference. Nothing but a confirmed answer removes a record, so a
 * failure leaves the same text next in line.
 */
#include "online/FeedbackSender.h"

#include <spdlog/spdlog.h>

#include "online/ServerCall.h"
#include "online/ServerRecords.h"
#include "platform/DeviceIdentity.h"
#include "platform/Settings.h"
#include "state/FeedbackOutbox.h"

void FeedbackSender::Awake() {
  SingletonComponent::Awake();
  apiUrl = server_call::Endpoint(engine::Engine::Current().settings().GetString(engine::setting::FeedbackServerHost),
                                 server_records::kFeedbackPath);
}

void FeedbackSender::Start() {
  if (!registered()) return;
  StartRoutine(SendForever());
}

engine::Routine FeedbackSender::SendForever() {
  for (;;) {
    if (!FeedbackOutbox::Next()) {
      co_await engine::WaitRealtime(kLookSeconds);
      continue;
    }
    bool delivered = false;
    co_await PostFeedback(delivered);
    // No wait follows a success, so three waiting texts go out one after another; a failure pauses
    // 30 s before the next try.
    if (!delivered) co_await engine::WaitRealtime(kRetrySeconds);
  }
}

engine::Routine FeedbackSender::PostFeedback(bool& delivered) {
  // Held by this routine across the wait below, so the identifier confirmed at the end is that of
  // the text posted.
  const std::optional<FeedbackRecord> record = FeedbackOutbox::Next();
  delivered = !record;
  if (!record) co_return;
  const engine::DeviceIdentity* device = engine::DeviceIdentity::Find();
  if (!device) {
    spdlog::error("Error: this run has no device identity to send feedback for");
    co_return;
  }
  const server_records::Feedback body{device->deviceUniqueIdentifier(), device->deviceName(), record->text, "Tornel"};
  const std::shared_ptr<const server_call::Answer> answer = server_call::PostJson(
      apiUrl, server_records::ToWire(body), {},
      {std::string(server_records::kFeedbackIdHeader) + ": " + record->id});
  const auto finished = [answer] { return answer->done; };
  co_await engine::WaitUntil(finished);
  const engine::HttpResponse& response = answer->response;
  if (!response.ok()) {
    server_call::LogFailure("Error: ", response);
    co_return;
  }
  spdlog::info("Response: {}", response.body);
  server_records::StatusResponse status;
  // An ok status is not enough: the body must also parse and report success, or the text stays
  // queued.
  if (!server_records::FromWire(response.body, status) || !status.success) {
    spdlog::error("Error: the feedback server did not keep the feedback");
    co_return;
  }
  FeedbackOutbox::Confirm(record->id);
  delivered = true;
  ++sent_;
}
