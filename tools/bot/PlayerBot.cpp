#include "PlayerBot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include "GameProcess.h"
#include "Solutions.h"

namespace {

using Json = nlohmann::json;

// Buttons that take the player forward, best first: the win screen's plain claim, the
// unlock gift, the confirmation of a give-up the bot chose.
const std::vector<std::string> kForward = {"Claim", "UnlockBtn", "GiveUp"};
// Buttons that leave the level: the last thing a player tries.
const std::set<std::string> kEscapes = {"HomeButton", "RestartButton"};
// A click on an advertisement itself: a player closes it instead.
const std::set<std::string> kAdClicks = {"AdBody", "AdAction"};
// Ways off the ladder of levels into a game of their own (the daily challenge, which its
// own visit plays): a player climbing the levels passes them by.
const std::set<std::string> kDetours = {"DailyChallengeButton"};
// Boosters, used when the best screw would take the last waiting hole.
const std::vector<std::string> kBoosters = {"Hole", "Box", "BoxBooster", "Undo", "Hammer"};
// The unlock-gift flags and the stored level each gift comes at.
const std::vector<std::pair<std::string, int>> kGifts = {{"Ud", 2}, {"UH", 4}, {"Ham", 9}, {"Bx", 14}};
constexpr int kPaidRetryCoins = 150;
constexpr double kPlayerPause = 5.0;  // what a player waits before deciding nothing happens (an ad's countdown)
constexpr double kAdSeconds = 16.0;   // a rewarded advertisement's length, and a little more
constexpr std::size_t kHistory = 16;

int Pref(const Json& state, const char* key, int missing) {
  const Json& prefs = state["prefs"];
  return prefs.contains(key) && prefs[key].is_number() ? prefs[key].get<int>() : missing;
}

bool HasPopup(const Json& state, const std::string& name) {
  for (const Json& p : state["popups"])
    if (p == name) return true;
  return false;
}

// The button named `name`, or the first whose path ends in it (names repeat as paths).
const Json* Button(const Json& state, const std::string& name) {
  const Json* byPath = nullptr;
  for (const Json& b : state["buttons"]) {
    const std::string full = b["name"];
    if (full == name) return &b;
    const std::string tail = "/" + name;
    if (!byPath && (full.ends_with(tail) || full.find(tail + "#") != std::string::npos)) byPath = &b;
  }
  return byPath;
}

bool Usable(const Json& button) { return button["reachable"] == true && button["interactable"] == true; }

std::string Short(const Json& answer) {
  std::string text = answer.dump();
  return text.size() > 200 ? text.substr(0, 200) + "..." : text;
}

bool Fits(const Json& box, const Json& screw) {
  if (box.is_null() || box["color"] != screw["color"]) return false;
  for (const Json& slot : box["slots"])
    if (slot["screw"].is_null() && slot["star"] == screw["star"]) return true;
  return false;
}

}  // namespace

namespace {
Json BoardPart(const Json& state) {
  Json f;
  for (const char* key : {"scene", "level", "tile_index", "dual_box", "current_box", "second_box", "waiting"})
    if (state.contains(key)) f[key] = state[key];
  for (const Json& s : state.value("screws", Json::array()))
    f["screws"].push_back({s["name"], s["where"], s["enabled"], s["ice"], s["locked"], s["bomb"]});
  for (const Json& b : state.value("boards", Json::array())) f["boards"].push_back({b["name"], b["active"]});
  return f;
}
}  // namespace

std::string BoardFingerprint(const Json& state) { return BoardPart(state).dump(); }

std::string Fingerprint(const Json& state) {
  Json f = BoardPart(state);
  for (const char* key : {"popups", "level_screw", "building", "balances"})
    if (state.contains(key)) f[key] = state[key];
  for (const Json& b : state.value("buttons", Json::array()))
    f["buttons"].push_back({b["name"], b["interactable"], b["reachable"]});
  for (const Json& h : state.value("homes", Json::array())) f["homes"].push_back({h["filled"], h["locked"]});
  for (const char* key : {"LevelNo", "Coin", "life", "Holes", "Hammers", "Boxes", "Undo", "ScrewDriver", "Ud", "UH",
                          "Ham", "Bx", "Sd"})
    if (state.contains("prefs") && state["prefs"].contains(key)) f["prefs"][key] = state["prefs"][key];
  return f.dump();
}

std::string PlayerBot::Action::Command() const {
  switch (kind) {
    case Kind::Click: return "click " + name;
    case Kind::TapScrew: return "tap-screw " + name;
    case Kind::TapPoint: {
      std::ostringstream s;
      s << "tap " << x << " " << y;
      return s.str();
    }
    case Kind::Drive: return "drive " + name;
    case Kind::Wait: {
      std::ostringstream s;
      s << "wait " << (x > 0 ? x : kPlayerPause);
      return s.str();
    }
  }
  return "";
}

PlayerBot::PlayerBot(GameProcess& game, BotOptions options) : game_(game), options_(options) {}

// Screws a finger can take now, best first; `losing` when the best one fills the last
// open waiting hole with a screw no box takes.
std::vector<PlayerBot::Action> PlayerBot::ScrewMoves(const Json& state, bool& losing) {
  int freeHoles = 0;
  for (const Json& slot : state["waiting"]) freeHoles += slot["open"] == true && slot["screw"].is_null();
  struct Scored {
    int score;
    unsigned tie;
    std::string name;
  };
  std::vector<Scored> scored;
  // The next screw of the level's known order that is still on the board, once it is due.
  std::string nextSolved;
  const auto order = options_.solutions.find(state.value("level", -1));
  if (order != options_.solutions.end() &&
      lossesThisLevel_ >= options_.carelessTries + options_.triesBeforeSolution)
    for (const std::string& name : order->second) {
      const auto on = std::find_if(state["screws"].begin(), state["screws"].end(),
                                   [&](const Json& s) { return s["name"] == name && s["where"] == "board"; });
      if (on != state["screws"].end()) {
        nextSolved = name;
        break;
      }
    }
  for (const Json& s : state["screws"]) {
    if (s["where"] != "board" || s["enabled"] != true || s["covered"] == true || s.value("reachable", true) != true ||
        s["ice"] == true || s["locked"] == true)
      continue;
    int score = 0;
    if (Fits(state["current_box"], s) || Fits(state["second_box"], s)) score = 3;
    else if (freeHoles <= 1) score = -5;
    else if (!state["next_box"].is_null() && state["next_box"]["color"] == s["color"]) score = 1;
    // A fixed mix of the seed and the name: the same choice on every run.
    unsigned tie = options_.seed * 2654435761u;
    for (char c : s["name"].get<std::string>()) tie = (tie ^ static_cast<unsigned char>(c)) * 16777619u;
    if (lossesThisLevel_ < options_.carelessTries) score = -score;  // the worst screw first
    if (s["name"] == nextSolved) score = 100;
    scored.push_back({score, tie, s["name"]});
  }
  std::sort(scored.begin(), scored.end(),
            [](const Scored& a, const Scored& b) { return a.score != b.score ? a.score > b.score : a.tie < b.tie; });
  std::vector<Action> moves;
  const std::set<Action>& lost = losing_[BoardFingerprint(state)];
  for (const Scored& s : scored)
    if (Action a{Action::Kind::TapScrew, s.name}; !lost.count(a) || s.name == nextSolved) moves.push_back(a);
  losing = lossesThisLevel_ >= options_.carelessTries && !moves.empty() && scored.front().score < 0;
  return moves;
}

std::vector<PlayerBot::Action> PlayerBot::ChallengeStep(const Json& state) {
  const int level = state["level"].get<int>();
  const std::vector<std::string>& order = options_.solutions.at(level);
  if (level != challengeLevel_) challengeLevel_ = level, challengeStep_ = 0;
  const auto screw = [&](const std::string& name) -> const Json* {
    for (const Json& s : state["screws"])
      if (s["name"] == name) return &s;
    return nullptr;
  };
  const auto hole = [&](int n) -> const Json* {
    for (const Json& h : state["free_holes"])
      if (h["name"] == "Hole " + std::to_string(n)) return &h;
    return nullptr;
  };
  // Steps already made are passed; the first one not made yet is the move.
  while (challengeStep_ < order.size()) {
    const std::string& tap = order[challengeStep_];
    const std::optional<std::string> driven = solver::DrivenScrewOfTap(tap);
    const std::string name = driven ? *driven : tap;
    const std::optional<int> into =
        !driven && challengeStep_ + 1 < order.size() ? solver::FreeHoleOfTap(order[challengeStep_ + 1]) : std::nullopt;
    const Json* s = screw(name);
    const Json* h = into ? hole(*into) : nullptr;
    if (!s || (!driven && !h)) return {};  // an order this level does not have: the bot plays on its own
    // A screw the screwdriver took (armed by its tutorial) is past its hole too: it pins nothing.
    const bool gone = s->value("active", true) == false;
    const bool done = gone || (!driven && (*h)["holds"] == name && state["present_out"] != name);
    if (!done) {
      if (!driven && state["present_out"] == name) return {{Action::Kind::TapPoint, "", (*h)["x"].get<double>(), (*h)["y"].get<double>()}};
      if ((*s)["where"] != "board" || (*s)["covered"] == true) return {};
      return {{driven ? Action::Kind::Drive : Action::Kind::TapScrew, name}};
    }
    challengeStep_ += driven ? 1 : 2;
  }
  return {};
}

void PlayerBot::AwaitRest() {
  constexpr double kPoll = 0.2, kPatience = 5.0, kRest = 0.005;
  // Where each board and screw in play is.
  const auto places = [](const Json& state) {
    std::map<std::string, std::pair<double, double>> at;
    for (const char* kind : {"boards", "screws"})
      for (const Json& o : state.value(kind, Json::array()))
        if (o["active"] == true) at[o["name"]] = {o["x"].get<double>(), o["y"].get<double>()};
    return at;
  };
  Json state = game_.Send("dump");
  auto before = places(state);
  for (double waited = 0; waited < kPatience && !state.contains("error"); waited += kPoll) {
    game_.Send("wait " + std::to_string(kPoll));
    state = game_.Send("dump");
    const auto now = places(state);
    bool still = now.size() == before.size();
    for (const auto& [name, p] : now) {
      const auto was = before.find(name);
      still = still && was != before.end() && std::hypot(p.first - was->second.first, p.second - was->second.second) < kRest;
    }
    // Only the screw pulled out may stay up; one turning out under the screwdriver leaves.
    for (const Json& s : state.value("screws", Json::array()))
      still = still && (s["where"] != "lifted" || s["active"] == false || s["name"] == state["present_out"]);
    if (still) return;
    before = now;
  }
}

std::vector<PlayerBot::Action> PlayerBot::Plan(const Json& state) {
  std::vector<Action> plan;
  const auto click = [&](const std::string& name) {
    const Json* b = Button(state, name);
    if (b && Usable(*b)) plan.push_back({Action::Kind::Click, (*b)["name"]});
  };
  // An obstacle's card, up with the popups: a player reads it and presses its button first.
  click("GotIt");
  if (!plan.empty()) return plan;
  for (const std::string& name : kForward) click(name);
  const auto otherButtons = [&] {
    for (const Json& b : state["buttons"])
      if (Usable(b) && !kEscapes.count(b["name"]) && !kAdClicks.count(b["name"]) && !kDetours.count(b["name"]))
        click(b["name"]);
  };
  // A challenge level's known order, step by step; the buttons only when the step changes
  // nothing (a tutorial over the board ends by its booster's button).
  if (challenge_ && state["scene"] == "Gameplay" && options_.solutions.count(state.value("level", -1))) {
    if (!state["popups"].empty()) otherButtons();
    for (const Action& a : ChallengeStep(state)) plan.push_back(a);
    plan.push_back({Action::Kind::Wait});
    otherButtons();
    return plan;
  }
  // The level's shop, opened by a booster short of coins or by the coin counter: a player
  // saving coins for retries closes it again.
  if (state["scene"] == "Gameplay" && HasPopup(state, "Shop") && Button(state, "ShopClose")) {
    click("ShopClose");
    if (!plan.empty()) return plan;
  }
  if (HasPopup(state, "OutOfSpace")) {  // lost: retry for coins when there are enough, else give up a life
    if (Pref(state, "Coin", 0) >= kPaidRetryCoins) click("Retry");
    click("GiveUp");
    click("Retry");
  }
  if (state["scene"] == "Home") {  // a build runs to its end, then screws go into homes before the next level
    if (state.value("building", false)) plan.push_back({Action::Kind::Wait, "", 1.0});
    click("BuildBtn");
    click("PlayBtn");
  }
  bool losing = false;
  const std::vector<Action> screws = state["scene"] == "Gameplay" ? ScrewMoves(state, losing) : std::vector<Action>{};
  // An advertisement is up: watched to its end (a rewarded one pays, an interstitial's close appears).
  if (Button(state, "AdBody")) plan.push_back({Action::Kind::Wait, "", kAdSeconds});
  if (!state["popups"].empty() || Button(state, "AdBody")) otherButtons();  // a popup answers first
  if (losing && !boosted_.count(BoardFingerprint(state)))
    for (const std::string& name : kBoosters) click(name);
  for (const Action& a : screws) plan.push_back(a);
  otherButtons();
  for (const Json& b : state.value("boards", Json::array()))
    if (b["active"] == true) plan.push_back({Action::Kind::TapPoint, "", b["x"].get<double>(), b["y"].get<double>()});
  plan.push_back({Action::Kind::Wait});
  for (const std::string& name : kEscapes) click(name);
  // Buttons a finger cannot use are still pressed at last: a covered one lands on its cover.
  for (const Json& b : state["buttons"])
    if (!Usable(b)) plan.push_back({Action::Kind::Click, b["name"]});
  // Each action once, in the order of first mention.
  std::vector<Action> unique;
  std::set<std::string> seen;
  for (const Action& a : plan)
    if (seen.insert(a.Command()).second) unique.push_back(a);
  return unique;
}

Json PlayerBot::Run(const Action& action) {
  Json answer = game_.Send(action.kind == Action::Kind::Drive ? "click ScrewDriver" : action.Command());
  if (action.kind == Action::Kind::Drive && !answer.contains("error")) answer = game_.Send("tap-screw " + action.name);
  if (!answer.contains("error")) {
    // A player watches what the action did before the next one.
    if (action.kind != Action::Kind::Wait) game_.Send(action.kind == Action::Kind::Click ? "wait 1" : "wait 0.3");
    // A screw pulled out in challenge mode stays up until a hole is tapped: no settling then.
    // A pulled-out screw stays up and boards may swing on: the bot only waits for them.
    if (challenge_) AwaitRest();
    else if (!game_.Send("settle").value("settled", false)) restless_ = action.Command();
  }
  history_.push_back(action.Command() + " -> " + Short(answer));
  if (history_.size() > kHistory) history_.erase(history_.begin());
  if (options_.verbose) std::fprintf(stderr, "tornel_bot: %s\n", history_.back().c_str());
  return answer;
}

std::string PlayerBot::Describe(const Json& state) const {
  std::ostringstream s;
  s << "  scene " << state.value("scene", "?") << ", level " << state.value("level", -1) << " (LevelNo "
    << Pref(state, "LevelNo", 0) << ", shown as Level " << Pref(state, "LevelNo", 0) + 1 << "), popups "
    << state["popups"].dump() << "\n  buttons:";
  for (const Json& b : state["buttons"])
    s << "\n    " << b["name"].get<std::string>() << " \"" << b["label"].get<std::string>() << "\""
      << (b["interactable"] == true ? "" : " not interactable") << (b["reachable"] == true ? "" : " covered");
  s << "\n  screws a finger could take:";
  for (const Json& sc : state.value("screws", Json::array()))
    if (sc["where"] == "board" && sc["covered"] == false && sc["ice"] == false && sc["locked"] == false)
      s << " " << sc["name"].get<std::string>() << "(" << sc["color"].get<std::string>()
        << (sc.value("reachable", true) ? "" : ", out of reach") << ")";
  s << "\n  current box " << state["current_box"].dump() << "\n  waiting " << state["waiting"].dump();
  s << "\n  coins " << Pref(state, "Coin", 0) << ", lives " << Pref(state, "life", 5);
  return s.str();
}

BotResult PlayerBot::Fail(const std::string& why, const Json& state) const {
  std::ostringstream s;
  s << why << "\n" << Describe(state) << "\n  last actions:";
  for (const std::string& h : history_) s << "\n    " << h;
  return {false, s.str(), actions_};
}

// The try is lost: its last free choice is not made again, nor, once every choice of a
// board has lost, the move that led to that board.
void PlayerBot::Backtrack() {
  while (!path_.empty()) {
    const Choice c = path_.back();
    path_.pop_back();
    std::set<Action>& lost = losing_[c.board];
    lost.insert(c.move);
    if (lost.size() < c.choices) break;
  }
  path_.clear();
}

BotResult PlayerBot::Play() {
  if (options_.from > 0) {
    // A player who got there has had the unlock gifts of the levels before; the
    // screwdriver's comes with the first challenge level.
    for (const auto& [flag, level] : kGifts)
      if (level < options_.from) game_.Send("set-pref " + flag + " int 1");
    game_.Send("set-pref LevelNo int " + std::to_string(options_.from));
    game_.Send("reload");
  }
  int levelNo = -1, levelActions = 0;
  Json state = game_.Send("dump");
  for (;;) {
    if (state.contains("error")) return Fail("the game stopped: " + state["error"].get<std::string>(), state);
    const int stored = Pref(state, "LevelNo", 0);
    const bool winScreen = HasPopup(state, "CompletePanel");
    if (stored != levelNo) {
      if (levelNo >= 0 && stored > levelNo)
        std::printf("tornel_bot: won level %d (Level %d) after %d actions\n", levelNo, levelNo + 1, levelActions);
      levelNo = stored;
      levelActions = 0;
      lossesThisLevel_ = 0;
      path_.clear();
    }
    challenge_ = state.value("challenge", false);
    if (state["scene"] == "Gameplay" && state["boxes_total"] == 0)
      return Fail("level " + std::to_string(state["level"].get<int>()) + " is not playable: the scene holds no level",
                  state);
    // Past the range, the game goes on as far as the player can see: the next level
    // starts, or the home screen's play button stays at home.
    const std::string here = Fingerprint(state);
    const std::string won = "won levels " + std::to_string(options_.from) + " to " + std::to_string(options_.to) +
                            " with " + std::to_string(fullScreenAds_) + " full-screen advertisements";
    if (stored > options_.to && !winScreen) {
      if (state["scene"] == "Gameplay" && state["level"] == stored) return {true, won + "; the next level starts", actions_};
      if (state["scene"] == "Home" && noEffect_[here].count({Action::Kind::Click, "PlayBtn"}))
        return {true, won + "; past the last level the home screen stays", actions_};
    }
    if (++levelActions > options_.actionsPerLevel)
      return Fail("no win in " + std::to_string(options_.actionsPerLevel) + " actions on level " +
                      std::to_string(levelNo),
                  state);

    std::map<Action, int>& tried = tried_[here];
    const std::set<Action>& idle = noEffect_[here];
    std::vector<Action> plan = Plan(state);
    std::erase_if(plan, [&](const Action& a) { return idle.count(a) > 0; });
    if (plan.empty())
      return Fail("dead end: nothing a player can reach changes the game (tried " + std::to_string(idle.size()) +
                      " actions)",
                  state);
    // The action taken least often here, first in the plan among equals.
    const Action action = *std::min_element(plan.begin(), plan.end(), [&](const Action& a, const Action& b) {
      return tried[a] < tried[b];
    });
    ++tried[action];
    if (action.kind == Action::Kind::TapScrew) {
      bool losing = false;
      path_.push_back({BoardFingerprint(state), action, ScrewMoves(state, losing).size()});
    }
    const bool wasLost = HasPopup(state, "OutOfSpace");
    if (action.kind == Action::Kind::Click &&
        std::find(kBoosters.begin(), kBoosters.end(), action.name) != kBoosters.end())
      boosted_.insert(BoardFingerprint(state));
    Run(action);
    ++actions_;
    state = game_.Send("dump");
    if (!restless_.empty()) return Fail("the level did not come to rest after '" + restless_ + "'", state);
    const bool fullScreenAd = state.value("ad", Json()) == "interstitial" || state.value("ad", Json()) == "app_open";
    if (fullScreenAd && !inFullScreenAd_ && ++fullScreenAds_ > options_.mostFullScreenAds &&
        options_.mostFullScreenAds >= 0)
      return Fail("full-screen advertisement " + std::to_string(fullScreenAds_) + " on level " + std::to_string(levelNo) +
                      ", past the " + std::to_string(options_.mostFullScreenAds) + " allowed",
                  state);
    inFullScreenAd_ = fullScreenAd;
    if (state.contains("error")) continue;
    if (!wasLost && HasPopup(state, "OutOfSpace")) {
      ++lossesThisLevel_;
      Backtrack();
    }
    if (Fingerprint(state) == here) noEffect_[here].insert(action);
    // A move on the board (a retry's fresh board too) opens every state's actions again.
    if (const std::string board = BoardFingerprint(state); board != board_) {
      board_ = board;
      tried_.clear();
      noEffect_.clear();
    }
  }
}
