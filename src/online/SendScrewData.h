#pragma once
// The score upload: the device, the player's name and the lifetime screw total
// ("TotalScrew") posted to the game server, which keeps the global ranking. The first
// upload of an installation carries an empty name and stores the name the server gives
// back as "UserName"; later answers leave the name alone. After an answer the leaderboard,
// when one is built, reloads from its first page.
//
// Uploads go out on the first start of an installation, after each won level and after a
// profile submit. A failed upload is not retried: every upload carries the total as it
// stands then, so the next one that lands brings the ranking up to date and no screw is
// missing from it. Several uploads may be on their way at once; each is independent.
//
// One instance lives for the whole run (see scenes/PersistentServices.h). The address and
// the session come from the settings (game_server_host, score_session).

#include <string>

#include "platform/Routine.h"
#include "state/SingletonComponent.h"

class SendScrewData : public SingletonComponent<SendScrewData> {
 public:
  // False only in the first run of an installation, until the server's name is stored.
  bool hasUsernameBeenSaved = true;
  std::string apiUrl;     // the game server's host followed by "/api/NutTwistAdd.php"
  std::string sessionId;  // a secret: never logged

  // Starts one upload on this component.
  void Senddatatoserver();
  // One upload of the values as they stand now; logs "POST successful! Response: ..." and
  // reads the answer, or logs "POST failed: ..." and stores nothing.
  engine::Routine PostDataRoutine();
  // Reads a successful answer: the server's name while it is not saved yet, then the
  // leaderboard's reload.
  void ProcessResponse(const std::string& jsonResponse);

 protected:
  void Awake() override;
  // The first-install upload, once per installation ("ScrewData" 0 -> 1).
  void Start() override;
};
