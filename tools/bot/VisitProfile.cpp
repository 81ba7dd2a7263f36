// The profile: opened from the settings screen's summary, a name typed into its field and a
// picture chosen, both kept on save and shown in the dump, then back home.

#include "GameProcess.h"
#include "Visits.h"

namespace {
constexpr const char* kName = "Bot Player";
constexpr int kPicture = 4;
}  // namespace

bool VisitProfile(GameProcess& game, std::string& why) {
  using namespace visit;
  if (!OpenSettings(game, why) || !Click(game, "Profile", why)) return false;
  Wait(game, 0.5);
  if (!PopupsAre(game, {"Settings", "ProfilePopUp"}, why)) return false;
  if (!TypeInto(game, "NameField", kName, why)) return false;
  if (!Click(game, "Avatar" + std::to_string(kPicture), why) || !Click(game, "Save", why)) return false;
  if (!PopupsAre(game, {"Settings"}, why)) return false;
  const nlohmann::json profile = Dump(game)["profile"];
  if (!Expect(profile.value("name", "") == kName && profile.value("picture", -1) == kPicture,
              "the saved profile is " + profile.dump(), why))
    return false;
  return CloseToHome(game, why);
}
