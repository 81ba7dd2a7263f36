#pragma once
// Sends the feedback the player wrote (kept in the store by FeedbackOutbox until the
// feedback server has it) to the feedback server: POST "/api/Feedback_Game.php" on its own
// host (the feedback_server_host setting), no cookie, the body the Feedback record. One
// text at a time, oldest first, each with its record's identifier in the Idempotency-Key
// header; a text leaves the outbox only once the server has answered that it has it, and
// one sent again after a lost answer is kept by the server once.
//
// It looks at the outbox from its start and every few seconds while idle, so a text the
// rate-us screen keeps goes out soon after; after a failed send (no connection, an error
// status, a refusal) it waits longer before trying again. The answer is only logged.
// One instance lives for the whole run (see scenes/PersistentServices.h).

#include <string>

#include "platform/Routine.h"
#include "state/SingletonComponent.h"

class FeedbackSender : public SingletonComponent<FeedbackSender> {
 public:
  static constexpr double kLookSeconds = 2.0;    // between looks at an empty outbox (real time)
  static constexpr double kRetrySeconds = 30.0;  // after a failed send (real time)

  std::string apiUrl;  // the feedback server's host followed by "/api/Feedback_Game.php"

  // Sends the oldest waiting text; whether the server has it now (then it left the outbox).
  // Nothing waiting: true at once.
  engine::Routine PostFeedback(bool& delivered);

  // Texts sent and confirmed in this run.
  int sent() const { return sent_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine SendForever();
  int sent_ = 0;
};
