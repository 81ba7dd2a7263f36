// The daily rewards: the gift button opens the track on day 1 with a gift waiting; the
// plain claim pays day 1's 25 coins once, moves the track to day 2 and closes the screen;
// opened again the same day it offers nothing more, and its close button closes it.

#include <string>

#include "GameProcess.h"
#include "Visits.h"

namespace {

using Json = nlohmann::json;
using visit::Expect;
using visit::HasButton;
using visit::Showing;

constexpr double kOpenSeconds = 0.5;
constexpr int kDayOneCoins = 25;

}  // namespace

bool VisitDaily(GameProcess& game, std::string& why) {
  if (!visit::Click(game, "DailyRewardButton", why)) return false;
  visit::Wait(game, kOpenSeconds);
  Json state = visit::Dump(game);
  if (!Expect(Showing(state, "DailyRewards"), "the gift button did not open the daily rewards", why)) return false;
  if (!Expect(state["daily"]["day"] == 1 && state["daily"]["waiting"] == true,
              "a fresh track does not offer day 1: " + state["daily"].dump(), why))
    return false;

  const int coins = state["balances"]["coins"].get<int>();
  if (!visit::Click(game, "Claim", why)) return false;
  visit::Wait(game, kOpenSeconds);
  state = visit::Dump(game);
  if (!Expect(!Showing(state, "DailyRewards"), "the claim did not close the screen", why)) return false;
  const int paid = state["balances"]["coins"].get<int>() - coins;
  if (!Expect(paid == kDayOneCoins && state["daily"]["day"] == 2 && state["daily"]["claimed"] == true,
              "day 1 paid " + std::to_string(paid) + " coins and left the track at " + state["daily"].dump(), why))
    return false;

  if (!visit::Click(game, "DailyRewardButton", why)) return false;
  visit::Wait(game, kOpenSeconds);
  state = visit::Dump(game);
  if (!Expect(!HasButton(state, "Claim") && !HasButton(state, "Claim2x"), "the day's gift is offered twice", why))
    return false;
  if (!visit::Click(game, "Close", why)) return false;
  return Expect(!Showing(visit::Dump(game), "DailyRewards"), "the close button left the daily rewards open", why);
}
