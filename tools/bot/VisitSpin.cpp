// The prize wheel: the wheel button opens it with the day's two spins; the spin button's
// ad, watched to its reward, spins the wheel, whose prize shows on the overlay (claimed
// for a booster, flown in for coins) and is in the balances; one spin is left, and the
// close button closes the wheel.

#include <string>

#include "GameProcess.h"
#include "Visits.h"

namespace {

using Json = nlohmann::json;
using visit::Expect;
using visit::HasButton;
using visit::Showing;

constexpr double kOpenSeconds = 0.5;
constexpr double kAdSeconds = 15.5;     // the house ad's countdown to its reward
constexpr double kSpinSeconds = 5.5;    // the turn, and the prize shown
constexpr double kCoinsSeconds = 11.0;  // a hundred coins landing one by one

// Everything a prize can add to.
int Held(const Json& state) {
  return state["balances"]["coins"].get<int>() + visit::Pref(state, "Hammers", 0) + visit::Pref(state, "Boxes", 0) +
         visit::Pref(state, "Holes", 0);
}

}  // namespace

bool VisitSpin(GameProcess& game, std::string& why) {
  if (!visit::Click(game, "SpinButton", why)) return false;
  visit::Wait(game, kOpenSeconds);
  Json state = visit::Dump(game);
  if (!Expect(Showing(state, "Spin"), "the wheel button did not open the wheel", why)) return false;
  if (!Expect(state["spin"]["left"] == 2, "a fresh day has not two spins: " + state["spin"].dump(), why)) return false;

  const int held = Held(state);
  if (!visit::Click(game, "SpinWheel", why)) return false;
  visit::Wait(game, kAdSeconds);
  if (!visit::Click(game, "AdClose", why)) return false;
  visit::Wait(game, kOpenSeconds);
  state = visit::Dump(game);
  if (!Expect(state["spin"]["spinning"] == true && state["spin"]["left"] == 1,
              "the watched ad did not spin the wheel: " + state["spin"].dump(), why))
    return false;

  visit::Wait(game, kSpinSeconds);
  state = visit::Dump(game);
  if (!Expect(Showing(state, "SpinPrize"), "no prize showed when the wheel stopped", why)) return false;
  if (HasButton(state, "ClaimPrize")) {
    if (!visit::Click(game, "ClaimPrize", why)) return false;
  } else {
    visit::Wait(game, kCoinsSeconds);
  }
  state = visit::Dump(game);
  if (!Expect(!Showing(state, "SpinPrize"), "the prize overlay stayed", why)) return false;
  if (!Expect(Held(state) > held, "the prize is not in the balances", why)) return false;

  if (!visit::Click(game, "Close", why)) return false;
  return Expect(!Showing(visit::Dump(game), "Spin"), "the close button left the wheel open", why);
}
