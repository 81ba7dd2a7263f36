// The settings screen: opened by the ⚙ button, the music switched off (the dump's switch
// follows), closed by its close button.

#include "GameProcess.h"
#include "Visits.h"

bool VisitSettings(GameProcess& game, std::string& why) {
  using namespace visit;
  if (!OpenSettings(game, why)) return false;
  if (!Expect(Dump(game)["settings"].value("music", false), "the music switch is off on a fresh store", why)) return false;
  if (!Click(game, "Music", why)) return false;
  Wait(game, 0.3);
  if (!Expect(!Dump(game)["settings"].value("music", true), "the music stayed on after its switch", why)) return false;
  return CloseToHome(game, why);
}
