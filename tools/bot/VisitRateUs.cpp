// Rate us: opened from the settings screen, three stars and a written feedback kept to be
// sent, then five stars and the store button (which a headless game cannot open: it says so
// and closes), then back home.

#include "GameProcess.h"
#include "Visits.h"

bool VisitRateUs(GameProcess& game, std::string& why) {
  using namespace visit;
  if (!OpenSettings(game, why) || !Click(game, "Rate", why)) return false;
  Wait(game, 0.5);
  if (!PopupsAre(game, {"Settings", "RateUs"}, why)) return false;
  if (!Click(game, "Star3", why) || !TypeInto(game, "FeedbackField", "A bot enjoyed every level", why) ||
      !Click(game, "SendFeedback", why) || !PopupsAre(game, {"Settings"}, why))
    return false;
  if (!Expect(Dump(game)["rating"].value("feedback_waiting", 0) >= 1, "the feedback was not kept to be sent", why))
    return false;

  if (!Click(game, "Rate", why)) return false;
  Wait(game, 0.5);
  if (!Click(game, "Star5", why) || !Click(game, "RateInStore", why) || !PopupsAre(game, {"Settings"}, why)) return false;
  return CloseToHome(game, why);
}
