#pragma once
// The bot's visits to the side screens: each opens its screen from the home map by clicking,
// uses it as a player would and closes it, judging every step from the state dump. A visit
// says false with the reason in `why` at the first step that did not do what it should.
//
// RunVisits starts at home from the store the game was started on (the first levels behind
// the player, as the bot's --from gives it) and runs the named visits in order; "all" runs
// every visit of kVisits. Each visit lives in its own file, VisitNAME.cpp.

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

class GameProcess;

struct Visit {
  const char* name;
  bool (*run)(GameProcess& game, std::string& why);
};

bool VisitShop(GameProcess& game, std::string& why);
bool VisitLeaderboard(GameProcess& game, std::string& why);
bool VisitDaily(GameProcess& game, std::string& why);
bool VisitSpin(GameProcess& game, std::string& why);
bool VisitSettings(GameProcess& game, std::string& why);
bool VisitProfile(GameProcess& game, std::string& why);
bool VisitRateUs(GameProcess& game, std::string& why);
bool VisitChallenge(GameProcess& game, std::string& why);

// Every visit, in the order "all" runs them.
std::span<const Visit> Visits();

// Takes the game to the home map (LevelNo 10, the unlock gifts of the levels before given,
// the splash over), then runs each visit of `names` ("all": every one). False with `why` for
// an unknown name or the first visit that failed.
bool RunVisits(GameProcess& game, const std::vector<std::string>& names, std::string& why);

// Helpers the visits share.
namespace visit {

// The state now.
nlohmann::json Dump(GameProcess& game);
// Clicks the button `name` as a finger would; false with `why` when there is none or the
// press did not reach it.
bool Click(GameProcess& game, const std::string& name, std::string& why);
// Runs `seconds` of game time.
void Wait(GameProcess& game, double seconds);
// The stored integer `key` in `state`, or `missing`.
int Pref(const nlohmann::json& state, const char* key, int missing);
// Whether the popup `name` is open in `state`.
bool Showing(const nlohmann::json& state, const char* name);
// Whether `state` lists an active button `name`.
bool HasButton(const nlohmann::json& state, const char* name);
// Says false with `what` in `why` unless `ok`.
bool Expect(bool ok, const std::string& what, std::string& why);
// Clicks the text field `name`, deletes what it holds, types `text` and ends the edit with Enter.
bool TypeInto(GameProcess& game, const std::string& name, const std::string& text, std::string& why);
// Whether the open popups are exactly `names`, bottom first; false with `why` otherwise.
bool PopupsAre(GameProcess& game, const std::vector<std::string>& names, std::string& why);
// Opens the settings screen by the home map's ⚙ button, once the map takes presses.
bool OpenSettings(GameProcess& game, std::string& why);
// Closes the only open popup by its close button; the home map's play button is back.
bool CloseToHome(GameProcess& game, std::string& why);

}  // namespace visit
