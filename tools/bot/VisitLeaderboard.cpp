// The Leaderboard tab: opened from the home map's bottom bar, it shows the ranking with the
// player's own row and card when the game server answers (the bot runs one with --server),
// or says it is offline, with a Try again button, when none does; the Home tab closes it.

#include "GameProcess.h"
#include "Visits.h"

using Json = nlohmann::json;

namespace {

constexpr double kPageSeconds = 3.0;  // a page's answer and the hold after it

bool Showing(const Json& state, const std::string& tab) { return state.value("tab", Json()).dump() == Json(tab).dump(); }

}  // namespace

bool VisitLeaderboard(GameProcess& game, std::string& why) {
  if (!visit::Click(game, "LeaderboardTab", why)) return false;
  visit::Wait(game, kPageSeconds);
  Json state = visit::Dump(game);
  if (!visit::Expect(Showing(state, "Leaderboard"), "the Leaderboard tab is selected", why)) return false;
  const Json& board = state["leaderboard"];
  if (!visit::Expect(board.is_object(), "the home map has a leaderboard", why)) return false;
  const std::string shows = board.value("shows", "");
  if (shows == "list") {
    bool own = false;
    for (const Json& row : board["rows"]) own = own || row.value("own", false);
    if (!visit::Expect(own, "the list shows the player's row", why)) return false;
    if (!visit::Expect(board["own"].value("rank", "") == std::to_string(board.value("my_rank", 0)),
                       "the own-rank card shows the player's rank", why))
      return false;
  } else {
    if (!visit::Expect(shows == "offline", "the list, or the offline card, after " + std::to_string(kPageSeconds) +
                                               " s (it shows '" + shows + "')",
                       why))
      return false;
    if (!visit::Click(game, "TryAgain", why)) return false;
    visit::Wait(game, kPageSeconds);
    state = visit::Dump(game);
    if (!visit::Expect(state["leaderboard"].value("shows", "") == "offline", "Try again without a server stays offline",
                       why))
      return false;
  }
  if (!visit::Click(game, "HomeTab", why)) return false;
  visit::Wait(game, 1.0);
  state = visit::Dump(game);
  bool playable = false;
  for (const Json& button : state["buttons"])
    playable = playable || (button.value("name", "") == "PlayBtn" && button.value("reachable", false));
  return visit::Expect(Showing(state, "Home"), "the Home tab brings the home map back", why) &&
         visit::Expect(playable, "the home map's Play button is in reach again", why);
}
