// The daily challenge: its button says the day's level is new; the screen opens, Play waits
// for the level of the day and starts it; the bot wins it with the solver's taps the state
// dump lists, and the win pays the day's reward once (screws and coins) with a streak of 1;
// Collect leads home, where the button says the day is done.

#include <string>

#include "GameProcess.h"
#include "Visits.h"

namespace {

using Json = nlohmann::json;
using visit::Expect;
using visit::Showing;

constexpr double kOpenSeconds = 0.5;
constexpr double kTapSeconds = 0.3;
constexpr int kReadyPolls = 40;  // of kOpenSeconds each: the worker thread's level
constexpr int kFirstWinScrews = 20, kFirstWinCoins = 20;

}  // namespace

bool VisitChallenge(GameProcess& game, std::string& why) {
  Json state = visit::Dump(game);
  if (!Expect(state["daily_challenge"]["progress"] == "new", "the day starts " + state["daily_challenge"].dump(), why))
    return false;
  const int coins = state["balances"]["coins"].get<int>(), screws = state["balances"]["screws"].get<int>();
  if (!visit::Click(game, "DailyChallengeButton", why)) return false;
  visit::Wait(game, kOpenSeconds);
  state = visit::Dump(game);
  if (!Expect(Showing(state, "DailyChallenge"), "the challenge button did not open its screen", why)) return false;
  for (int poll = 0; poll < kReadyPolls && state["daily_challenge"]["ready"] != true; ++poll) {
    visit::Wait(game, kOpenSeconds);
    state = visit::Dump(game);
  }
  if (!Expect(state["daily_challenge"]["ready"] == true, "the level of the day was never ready", why)) return false;
  const Json taps = state["daily_challenge"]["solution"];
  if (!visit::Click(game, "Play", why)) return false;
  visit::Wait(game, 1.0);
  state = visit::Dump(game);
  if (!Expect(state.value("scene", "") == "DailyChallenge", "Play led to " + state.value("scene", "?"), why)) return false;

  for (const Json& tap : taps) {
    const Json answer = game.Send("tap-screw " + tap.get<std::string>());
    if (!Expect(!answer.contains("error"), "tap-screw " + tap.get<std::string>() + ": " + answer.dump(), why)) return false;
    visit::Wait(game, kTapSeconds);
    game.Send("settle");
  }
  visit::Wait(game, 1.0);
  state = visit::Dump(game);
  if (!Expect(Showing(state, "DailyChallengeWinPanel"), "the solver's taps did not win the level of the day", why))
    return false;
  const int paidCoins = state["balances"]["coins"].get<int>() - coins;
  const int paidScrews = state["balances"]["screws"].get<int>() - screws;
  if (!Expect(paidCoins == kFirstWinCoins && paidScrews == kFirstWinScrews && state["daily_challenge"]["streak"] == 1 &&
                  state["daily_challenge"]["progress"] == "done",
              "the win paid " + std::to_string(paidCoins) + " coins and " + std::to_string(paidScrews) +
                  " screws, leaving " + state["daily_challenge"].dump(),
              why))
    return false;
  if (!visit::Click(game, "Collect", why)) return false;
  visit::Wait(game, 2.0);
  state = visit::Dump(game);
  if (!Expect(state.value("scene", "") == "Home", "Collect led to " + state.value("scene", "?"), why)) return false;
  for (const Json& button : state["buttons"])
    if (button["name"] == "DailyChallengeButton")
      return Expect(button["label"].get<std::string>().find("Done") != std::string::npos,
                    "the button after the win says " + button["label"].dump(), why);
  return Expect(false, "the home map has no challenge button", why);
}
