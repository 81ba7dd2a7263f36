/*
 * Holds the table of side-screen visits, the runner that plays them and the helpers they share.
 * The runner resolves the names, puts the game on the home map, then runs the chosen visits one
 * after another in the same game, so each starts from the screen and balances the one before left.
 * The helpers send text commands through GameProcess and judge the JSON that comes back. A failure
 * travels up as false with its reason in `why`.
 */
#include "Visits.h"

#include <array>

#include "GameProcess.h"

namespace {

using Json = nlohmann::json;

// The order matters because the store is shared: shop sets the coins to 1000 and spends some, so
// daily, spin and challenge compare balances before and after instead of expecting fixed totals.
constexpr std::array kVisits{
    Visit{"shop", &VisitShop},
    Visit{"leaderboard", &VisitLeaderboard},
    Visit{"daily", &VisitDaily},
    Visit{"spin", &VisitSpin},
    Visit{"settings", &VisitSettings},
    Visit{"profile", &VisitProfile},
    Visit{"rate_us", &VisitRateUs},
    Visit{"challenge", &VisitChallenge},
};

// What a player who reached the home map has: ten levels behind, the unlock gifts of
// those levels given.
constexpr int kHomeLevel = 10;
constexpr const char* kGiftsGiven[] = {"Ud", "UH", "Ham"};
constexpr double kSplashSeconds = 3.5;

}  // namespace

std::span<const Visit> Visits() { return kVisits; }

bool RunVisits(GameProcess& game, const std::vector<std::string>& names, std::string& why) {
  // Names are resolved before any command is sent, so an unknown one fails with the store
  // untouched. Duplicates stay: "all" followed by "shop" gives nine entries, shop twice.
  std::vector<const Visit*> chosen;
  for (const std::string& name : names) {
    if (name == "all") {
      for (const Visit& v : kVisits) chosen.push_back(&v);
      continue;
    }
    const Visit* found = nullptr;
    for (const Visit& v : kVisits)
      if (name == v.name) found = &v;
    if (!found) {
      why = "no visit named '" + name + "'";
      return false;
    }
    chosen.push_back(found);
  }
  for (const char* flag : kGiftsGiven) game.Send(std::string("set-pref ") + flag + " int 1");
  game.Send("set-pref LevelNo int " + std::to_string(kHomeLevel));
  game.Send("reload");
  visit::Wait(game, kSplashSeconds);
  const Json state = visit::Dump(game);
  if (state.value("scene", "") != "Home") {
    why = "the game is not on the home map but in '" + state.value("scene", "?") + "'";
    return false;
  }
  // Stops at the first failure, since a failed visit may leave its popup open while the next
  // expects the home map.
  for (const Visit* v : chosen) {
    std::string failed;
    if (!v->run(game, failed)) {
      why = std::string(v->name) + ": " + failed;
      return false;
    }
  }
  return true;
}

namespace visit {

Json Dump(GameProcess& game) { return game.Send("dump"); }

bool Click(GameProcess& game, const std::string& name, std::string& why) {
  const Json answer = game.Send("click " + name);
  if (answer.contains("error")) {
    why = "click " + name + ": " + answer["error"].get<std::string>();
    return false;
  }
  if (!answer.value("reached", false)) {
    why = "click " + name + " landed on " + answer["took"].dump() + " instead";
    return false;
  }
  return true;
}

void Wait(GameProcess& game, double seconds) { game.Send("wait " + std::to_string(seconds)); }

// A value that is not a number counts as missing too. `contains` is asked first because indexing a
// const Json needs the key to exist.
int Pref(const Json& state, const char* key, int missing) {
  if (!state.contains("prefs")) return missing;
  const Json& prefs = state["prefs"];
  return prefs.contains(key) && prefs[key].is_number() ? prefs[key].get<int>() : missing;
}

bool Showing(const Json& state, const char* name) {
  for (const Json& popup : state["popups"])
    if (popup == name) return true;
  return false;
}

bool HasButton(const Json& state, const char* name) {
  for (const Json& b : state["buttons"])
    if (b.value("name", "") == name) return true;
  return false;
}

// Callers build `what` even when `ok` is true, so its expression must be valid on success as well.
bool Expect(bool ok, const std::string& what, std::string& why) {
  if (!ok) why = what;
  return ok;
}

bool TypeInto(GameProcess& game, const std::string& name, const std::string& text, std::string& why) {
  if (!Click(game, name, why)) return false;
  // What the field holds already (a name the server gave) goes first, a character a press.
  std::vector<std::string> lines;
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte "é" costs one backspace.
  for (const Json& field : Dump(game).value("text_fields", Json::array()))
    if (field.value("name", "") == name)
      for (const char c : field.value("text", std::string()))
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) lines.push_back("key backspace");
  lines.push_back("type " + text);
  lines.push_back("key enter");
  for (const std::string& line : lines)
    if (const Json answer = game.Send(line); answer.contains("error")) {
      why = line + ": " + answer["error"].get<std::string>();
      return false;
    }
  return true;
}

// The comparison is exact and ordered; empty `names` matches an empty list or a dump without one.
bool PopupsAre(GameProcess& game, const std::vector<std::string>& names, std::string& why) {
  const Json popups = Dump(game).value("popups", Json::array());
  return Expect(popups == Json(names), "the popups are " + popups.dump() + ", not " + Json(names).dump(), why);
}

namespace {

bool Reachable(const Json& state, const std::string& name) {
  for (const Json& b : state.value("buttons", Json::array()))
    if (b.value("name", "") == name) return b.value("reachable", false) && b.value("interactable", false);
  return false;
}

}  // namespace

bool OpenSettings(GameProcess& game, std::string& why) {
  // The home scene's splash may still cover the map for a moment.
  constexpr double kStep = 0.5, kLimit = 10.0;
  // At most 20 waits of half a second; running out is no failure here, the click below reports it.
  for (double waited = 0; waited < kLimit && !Reachable(Dump(game), "SettingButton"); waited += kStep) Wait(game, kStep);
  if (!Click(game, "SettingButton", why)) return false;
  Wait(game, 0.5);  // the card eases in
  return PopupsAre(game, {"Settings"}, why);
}

bool CloseToHome(GameProcess& game, std::string& why) {
  if (!Click(game, "Close", why) || !PopupsAre(game, {}, why)) return false;
  // An empty popup list is not enough: the button must also take presses.
  return Expect(Reachable(Dump(game), "PlayBtn"), "the home map's play button is not back", why);
}

}  // namespace visit
