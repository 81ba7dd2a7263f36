// Headless automation: command lines parsed and refused, each command run on the
// gameplay scene, a script that wins level 0, the state dump of a fresh level, and the
// command stream's one answer per line.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "app/Automation.h"
#include "app/StateDump.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "puzzle/PuzzleFixture.h"
#include "state/Counters.h"

namespace {

using Json = nlohmann::ordered_json;

// Drives the game by text commands and checks both the answers and the resulting state. The first
// tests need no engine: they hand single lines to ParseCommand, which gives either a command or an
// error text. The later ones load a level, run lines through one Automation object and read the
// effect back from DumpState, a JSON picture of scene, screws, boxes, popups, buttons and
// preferences. Commands advance the game themselves, so a dump shows the state as the last command
// left it, and the order of tap, settle and wait matters.
struct GoodLine {
  const char* line;
  CommandKind kind;
};

TEST(ParseCommandTest, GoodLinesGiveTheirCommand) {
  // Blanks around a command and a trailing carriage return are dropped, so lines from a file with
  // Windows line ends work too. Text outside ASCII is accepted as long as it is UTF-8.
  const GoodLine cases[] = {
      {"dump", CommandKind::Dump},          {"  wait 1.5 ", CommandKind::Wait},
      {"tap -1 2.5", CommandKind::Tap},     {"tap-screw s0", CommandKind::TapScrew},
      {"press Button", CommandKind::Press}, {"click HUD/Close#2", CommandKind::Click},
      {"settle", CommandKind::Settle},
      {"set-pref LevelNo int 3", CommandKind::SetPref}, {"reload", CommandKind::Reload},
      {"quit\r", CommandKind::Quit},       {"type Zoë", CommandKind::Type},
      {"key enter", CommandKind::Key},
  };
  for (const GoodLine& c : cases) {
    const ParsedCommand parsed = ParseCommand(c.line);
    ASSERT_TRUE(parsed.command) << c.line << ": " << parsed.error;
    EXPECT_EQ(parsed.command->kind, c.kind) << c.line;
  }
}

// Each kind of command fills only some of the fields, so every check reads the field that belongs
// to its kind. For typed text the blanks after the command word are skipped, while those inside
// and at the end of the text are kept.
TEST(ParseCommandTest, ArgumentsAreRead) {
  EXPECT_DOUBLE_EQ(ParseCommand("wait 1.5").command->seconds, 1.5);
  EXPECT_EQ(ParseCommand("tap -1 2.5").command->point, glm::vec2(-1.0f, 2.5f));
  EXPECT_EQ(ParseCommand("tap-screw s12").command->name, "s12");

  const Command i = *ParseCommand("set-pref LevelNo int -7").command;
  EXPECT_EQ(i.name, "LevelNo");
  EXPECT_EQ(i.prefKind, PrefKind::Int);
  EXPECT_EQ(i.intValue, -7);
  const Command f = *ParseCommand("set-pref RemainTime float 12.25").command;
  EXPECT_EQ(f.prefKind, PrefKind::Float);
  EXPECT_FLOAT_EQ(f.floatValue, 12.25f);
  // A text is the rest of the line, spaces and all.
  const Command t = *ParseCommand("set-pref LastLoginDate text 2026-12-23 10:00:00").command;
  EXPECT_EQ(t.prefKind, PrefKind::Text);
  EXPECT_EQ(t.text, "2026-12-23 10:00:00");
  // So is a typed text.
  EXPECT_EQ(ParseCommand("type  Ana  Lía ").command->text, "Ana  Lía ");
  EXPECT_EQ(ParseCommand("key backspace").command->key, engine::Key::Backspace);
  EXPECT_EQ(ParseCommand("key back").command->key, engine::Key::Back);
}

// One rule for every number: finite in a float. Too small rounds towards zero; too large,
// infinite or not a number is refused, wherever the number stands.
TEST(ParseCommandTest, EveryNumberFollowsTheFiniteFloatRule) {
  // An empty value marks a line that must be refused, so accepted and refused numbers share one
  // table.
  const struct {
    const char* line;
    std::optional<float> value;  // of the set-pref float; nothing: refused
  } cases[] = {
      {"set-pref k float 1e-320", 0.0f},   {"set-pref k float -1e-45", -0.0f},
      {"set-pref k float 3.4e38", 3.4e38f}, {"set-pref k float 1e300", std::nullopt},
      {"set-pref k float -1e39", std::nullopt}, {"set-pref k float inf", std::nullopt},
      {"set-pref k float nan", std::nullopt},  {"set-pref k float 1e99999", std::nullopt},
  };
  for (const auto& c : cases) {
    const ParsedCommand parsed = ParseCommand(c.line);
    // Has to be an assertion that stops the test, because the next check reads the command, which
    // is not there when the line was refused.
    ASSERT_EQ(parsed.command.has_value(), c.value.has_value()) << c.line << ": " << parsed.error;
    if (c.value) {
      // The tolerance is far above the smallest float and far below the spacing of large ones:
      // -1e-45 may come out as zero or as a tiny denormal, while 3.4e38 has to match exactly.
      EXPECT_NEAR(parsed.command->floatValue, *c.value, 1e-30f) << c.line;
    }
  }
  // The same rule for coordinates: 1e39 is finite as a double but beyond the float range of about
  // 3.4e38, so it is refused, whereas 1e-320 is merely tiny and passes.
  EXPECT_FALSE(ParseCommand("tap 1e39 0").command);
  EXPECT_FALSE(ParseCommand("tap 0 -inf").command);
  EXPECT_TRUE(ParseCommand("tap 1e-320 0").command);
}

// Only a part of the message is compared, so the wording around it can change without touching the
// table.
struct BadLine {
  const char* line;
  const char* says;  // part of the error
};

TEST(ParseCommandTest, MalformedLinesAreRefusedWithTheReason) {
  // The table covers an empty line, unknown words, a wrong number of arguments and bad values.
  // Command words are case-sensitive, and a wait has an upper limit as well as a lower one, since
  // 4000 seconds is refused although it is a plain number.
  const BadLine cases[] = {
      {"", "empty command"},
      {"   ", "empty command"},
      {"jump", "unknown command 'jump'"},
      {"Dump", "unknown command"},
      {"dump now", "expected 'dump'"},
      {"wait", "expected 'wait S'"},
      {"wait soon", "not a number of seconds"},
      {"wait -1", "not a number of seconds"},
      {"wait 4000", "not a number of seconds"},
      {"wait nan", "not a number of seconds"},
      {"tap 1", "expected 'tap X Y'"},
      {"tap 1 y", "must be numbers"},
      {"tap 1 2 3", "expected 'tap X Y'"},
      {"tap-screw", "expected 'tap-screw NAME'"},
      {"press", "expected 'press NAME'"},
      {"press two words", "expected 'press NAME'"},
      {"click", "expected 'click NAME'"},
      {"type", "expected 'type TEXT'"},
      {"type   ", "expected 'type TEXT'"},
      {"key", "expected 'key enter|backspace|back'"},
      {"key escape", "is not enter, backspace or back"},
      {"set-pref LevelNo", "expected 'set-pref KEY"},
      {"set-pref LevelNo int", "expected 'set-pref KEY"},
      {"set-pref LevelNo int 1.5", "not a 32-bit integer"},
      {"set-pref LevelNo int 99999999999", "not a 32-bit integer"},
      {"set-pref LevelNo float x", "not a number"},
      {"set-pref LevelNo bool 1", "is not int, float or text"},
  };
  for (const BadLine& c : cases) {
    const ParsedCommand parsed = ParseCommand(c.line);
    EXPECT_FALSE(parsed.command) << c.line;
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << c.line << " gave: " << parsed.error;
  }
}

// An answer quotes at most 200 bytes of what it refuses, however long the line.
TEST(ParseCommandTest, ALongWordIsQuotedCut) {
  // 10 shifted left by 20 is 10485760, the byte count that the expected messages quote.
  const std::string huge(10u << 20, 'x');
  // The two bytes of the accented letter are the 200th and 201st, so a cut at 200 would split it.
  // The whole letter is left out instead, which keeps 199 bytes and valid UTF-8; the full length
  // is 199 + 2 + 100 = 301.
  const std::string accented = std::string(199, 'a') + "\xc3\xa9" + std::string(100, 'b');  // é across the cut
  const struct {
    std::string line;
    std::string quoted;
  } cases[] = {
      {huge, std::string(200, 'x') + "... (10485760 bytes)"},
      {"wait " + huge, std::string(200, 'x') + "... (10485760 bytes)"},
      {"set-pref LevelNo int " + huge, std::string(200, 'x') + "... (10485760 bytes)"},
      {"set-pref LevelNo " + huge + " 1", std::string(200, 'x') + "... (10485760 bytes)"},
      {accented, std::string(199, 'a') + "... (301 bytes)"},
      {std::string(200, 'y'), std::string(200, 'y') + "'"},
  };
  // The search starts at the opening quote, so the quoted text must begin exactly there. The last
  // case, 200 bytes long, is followed directly by the closing quote, which shows that a word at
  // the limit is not cut.
  for (const auto& c : cases) {
    const ParsedCommand parsed = ParseCommand(c.line);
    EXPECT_FALSE(parsed.command);
    EXPECT_LT(parsed.error.size(), 500u);
    EXPECT_NE(parsed.error.find("'" + c.quoted), std::string::npos) << parsed.error.substr(0, 400);
  }
}

// Fixture for the tests that run commands on a loaded gameplay scene. The commands of one test
// share one Automation, so each continues from where the previous one left the game.
class AutomationTest : public PuzzleTest {
 protected:
  void PlayShipped(int level) { Play(ShippedLevelFolder(), level); }

  Json Do(const std::string& line) { return automation.Execute(line); }

  // Finds a screw by name in a dump, or gives null. The result points into the given state and is
  // valid only while that lives; a dump made inside an expression is good for that expression
  // alone.
  static const Json* ScrewIn(const Json& state, const std::string& name) {
    for (const Json& s : state["screws"])
      if (s["name"] == name) return &s;
    return nullptr;
  }

  // Runs on the fixture's engine with its fixed step, which makes the frame counts in the tests
  // exact.
  Automation automation{engine, kStep};
};

TEST_F(AutomationTest, FreshLevelDump) {
  PlayShipped(0);
  const Json state = DumpState();
  EXPECT_EQ(state["scene"], "Gameplay");
  EXPECT_EQ(state["level"], 0);
  EXPECT_EQ(state["tile_index"], 0);
  EXPECT_EQ(state["boxes_total"], 1);
  EXPECT_EQ(state["dual_box"], false);
  EXPECT_EQ(state["current_box"]["color"], "Yellow");
  // The sizes are asserted before the entries are read, because indexing a constant JSON array
  // past its end is undefined.
  ASSERT_EQ(state["current_box"]["slots"].size(), 3u);
  for (const Json& slot : state["current_box"]["slots"]) {
    EXPECT_EQ(slot["star"], false);
    EXPECT_TRUE(slot["screw"].is_null());
  }
  EXPECT_TRUE(state["second_box"].is_null());
  EXPECT_TRUE(state["next_box"].is_null()) << "level 0 has one box";
  ASSERT_EQ(state["waiting"].size(), 7u);
  for (std::size_t k = 0; k < 7; ++k) {
    // Seven waiting places exist but only the first five, 0 to 4, start open; places 5 and 6 are
    // listed as closed.
    EXPECT_EQ(state["waiting"][k]["open"], k < 5) << k;
    EXPECT_TRUE(state["waiting"][k]["screw"].is_null());
  }
  ASSERT_EQ(state["screws"].size(), 3u);
  const Json& s1 = *ScrewIn(state, "s1");
  EXPECT_EQ(s1["color"], "Yellow");
  EXPECT_NEAR(s1["x"].get<float>(), 0.0f, 1e-3f);
  EXPECT_NEAR(s1["y"].get<float>(), 0.5f, 1e-3f);
  EXPECT_EQ(s1["enabled"], true);
  EXPECT_EQ(s1["covered"], false);
  EXPECT_EQ(s1["reachable"], true);
  EXPECT_EQ(s1["where"], "board");
  EXPECT_TRUE(s1["bomb"].is_null());
  ASSERT_EQ(state["boards"].size(), 1u);
  EXPECT_EQ(state["boards"][0]["name"], "plank");
  EXPECT_EQ(state["boards"][0]["active"], true);
  EXPECT_EQ(state["boards"][0]["order"], 1);
  EXPECT_TRUE(state["popups"].empty());
  EXPECT_EQ(state["level_screw"], 0);
  EXPECT_EQ(state["prefs"]["LevelNo"], 0);
  EXPECT_EQ(state["prefs"]["RemainTime"], 1800.0) << "the lives' countdown is saved as it starts";
}

TEST_F(AutomationTest, WaitRunsGameTimeOnTheStep) {
  PlayShipped(0);
  // Frames are counted from here, since loading the level may already have run some. One second
  // giving 50 frames means a step of 0.02 s, and a wait of zero runs no frame.
  const auto before = engine.clock().frameCount;
  const Json answer = Do("wait 1");
  EXPECT_EQ(answer["ok"], "wait");
  EXPECT_EQ(answer["frame"].get<std::uint64_t>(), before + 50);
  EXPECT_EQ(Do("wait 0")["frame"].get<std::uint64_t>(), before + 50);
}

TEST_F(AutomationTest, TapScrewLiftsItAndSettleLandsIt) {
  PlayShipped(0);
  const auto before = engine.clock().frameCount;
  // The tap takes a single frame, which is enough for the screw to leave the board but not to
  // land. Only settle runs the game on until the flight is over.
  EXPECT_EQ(Do("tap-screw s0")["frame"].get<std::uint64_t>(), before + 1);
  EXPECT_NE((*ScrewIn(DumpState(), "s0"))["where"], "board");
  const Json settled = Do("settle");
  EXPECT_EQ(settled["settled"], true);
  // The lift and the half-second flight, not the sound loading that runs beside them.
  EXPECT_LT(settled["frame"].get<std::uint64_t>(), before + 100);
  const Json state = DumpState();
  EXPECT_EQ((*ScrewIn(state, "s0"))["where"], "box");
  EXPECT_EQ(state["current_box"]["slots"][0]["screw"], "s0");
}

TEST_F(AutomationTest, TapOnEmptyBoardLiftsNothing) {
  PlayShipped(0);
  // A tap that hits nothing is still a command carried out, so it answers ok; only the state
  // afterwards shows that no screw moved.
  EXPECT_EQ(Do("tap 0 -5")["ok"], "tap");
  Do("settle");
  const Json state = DumpState();
  for (const Json& s : state["screws"]) EXPECT_EQ(s["where"], "board") << s["name"];
}

TEST_F(AutomationTest, CommandsThatCannotBeCarriedOutAnswerAnErrorAndTheGameGoesOn) {
  PlayShipped(0);
  EXPECT_NE(Do("tap-screw s99")["error"].get<std::string>().find("no active screw named 's99'"), std::string::npos);
  EXPECT_NE(Do("press Nowhere")["error"].get<std::string>().find("no active object named 'Nowhere'"),
            std::string::npos);
  // The panels are inactive until the level ends.
  EXPECT_TRUE(Do("press CompletePanel").contains("error"));
  EXPECT_TRUE(Do("fly away").contains("error"));
  // A valid command after the refused ones shows that an error does not end the session.
  EXPECT_EQ(Do("wait 0.1")["ok"], "wait");
}

TEST_F(AutomationTest, ScriptWinsLevelZeroAndPressNextPlaysTheNextLevel) {
  PlayShipped(0);
  // PlayScript passes over the comment line and the blank line; a blank line given to
  // ServeCommands is answered with an error instead.
  std::istringstream script(
      "# level 0 in its solution order\n"
      "tap-screw s0\nsettle\n\n"
      "tap-screw s1\nsettle\n"
      "tap-screw s2\nsettle\n");
  PlayScript(automation, script);
  const Json won = DumpState();
  EXPECT_EQ(won["popups"], Json::array({"CompletePanel"}));
  EXPECT_EQ(won["level_screw"], 3);
  EXPECT_TRUE(won["current_box"].is_null());
  // The stored level number goes up with the win itself, before the panel is pressed; the next
  // level is loaded only after the press.
  EXPECT_EQ(won["prefs"]["LevelNo"], 1);
  for (const Json& s : won["screws"]) EXPECT_EQ(s["where"], "box") << s["name"];

  EXPECT_EQ(Do("press CompletePanel")["ok"], "press");  // the plain claim: ten coins fly, then the next level
  Do("wait 3");
  Do("settle");
  const Json next = DumpState();
  EXPECT_EQ(next["level"], 1);
  EXPECT_TRUE(next["popups"].empty());
}

TEST_F(AutomationTest, EveryActiveButtonHasANameThatClickTakes) {
  PlayShipped(0);
  // Two popups with a button of the same name, and two panels of the same name.
  engine::Canvas& canvas = engine::CreateCanvas("Extra");
  const auto panel = [&](const char* name) -> engine::Transform& {
    return engine::CreateWidget(name, canvas.transform(), engine::RectDef::Fill()).transform();
  };
  // The label is the same text as the name, which is why the label can be checked against the
  // object's name further down.
  const auto button = [](const char* name, engine::Transform& parent, float y) -> engine::Button& {
    return engine::CreateButton(name, parent, engine::RectDef::At({0.5f, 0.5f}, {0, y}, {300, 100}),
                                engine::Color::White(), name)
        .button;
  };
  engine::Transform& a = panel("A");
  engine::Transform& b = panel("B");
  engine::Transform& c1 = panel("C");
  engine::Transform& c2 = panel("C");
  struct Expected {
    engine::Button* button;
    const char* name;
  };
  // A button gets the shortest name that is unique. Solo needs no more than its own; the two Close
  // buttons are told apart by their paths; the two Ok buttons share even the path, so they are
  // numbered from 1 in order.
  const Expected cases[] = {
      {&button("Close", a, -600), "Extra/A/Close"}, {&button("Close", b, -400), "Extra/B/Close"},
      {&button("Ok", c1, -200), "Extra/C/Ok#1"},     {&button("Ok", c2, 0), "Extra/C/Ok#2"},
      {&button("Solo", a, 200), "Solo"},
  };
  Frames(1);
  const Json buttons = DumpState()["buttons"];
  for (const Expected& e : cases) {
    const Json* found = nullptr;
    for (const Json& entry : buttons)
      if (entry["name"] == e.name) found = &entry;
    ASSERT_NE(found, nullptr) << e.name << " in " << buttons.dump();
    EXPECT_EQ((*found)["label"], e.button->gameObject().name);
    EXPECT_EQ((*found)["w"], 300.0f);
    EXPECT_EQ((*found)["h"], 100.0f);
    EXPECT_EQ((*found)["interactable"], true);
    EXPECT_EQ((*found)["reachable"], true) << e.name;
    // Counting on the button's own listener proves that the name led to this button and not to its
    // namesake. The listener refers to this local, so a button must not be clicked again after its
    // pass through the loop.
    int clicks = 0;
    e.button->onClick.AddListener([&] { ++clicks; });
    const Json answer = Do(std::string("click ") + e.name);
    EXPECT_EQ(answer["reached"], true) << answer.dump();
    EXPECT_EQ(answer["ui"], true);
    EXPECT_EQ(clicks, 1) << e.name;
  }
  EXPECT_NE(Do("click Close")["error"].get<std::string>().find("no active button or text field named 'Close'"), std::string::npos)
      << "a repeated name alone picks no button";
  EXPECT_NE(Do("click Nowhere")["error"].get<std::string>().find("see \"buttons\""), std::string::npos);
}

TEST_F(AutomationTest, ClickLandsOnWhateverCoversTheButton) {
  PlayShipped(2);  // the undo gift's popup stands over the board and the HUD
  Do("wait 1.5");  // its button shows after a second
  const Json state = DumpState();
  ASSERT_EQ(state["popups"], Json::array({"unlockItem"}));
  // Reachable tells whether a click at the button would arrive there, which is separate from the
  // button being active: the home button is listed but lies under the popup.
  std::map<std::string, bool> reachable;
  for (const Json& b : state["buttons"]) reachable[b["name"]] = b["reachable"];
  EXPECT_FALSE(reachable.at("HomeButton"));
  EXPECT_TRUE(reachable.at("UnlockBtn"));
  for (const Json& s : state["screws"]) EXPECT_EQ(s["reachable"], false) << s["name"] << " under the popup";

  // A click lands at the button's place on the screen and goes to whatever is on top. The answer
  // then has reached false and names the object that took it.
  const Json covered = Do("click HomeButton");
  EXPECT_EQ(covered["reached"], false);
  EXPECT_EQ(covered["took"], "HUD/unlockItem");
  // Gives a click that had wrongly reached the home button time to change the scene.
  Do("wait 1");
  EXPECT_EQ(DumpState()["scene"], "Gameplay");
  EXPECT_EQ(DumpState()["popups"], Json::array({"unlockItem"})) << "the popup took the click, not the home button";

  const Json open = Do("click UnlockBtn");
  EXPECT_EQ(open["reached"], true);
  // Position 0 means that the path starts with the popup's, so the click was taken by something
  // inside the popup and not by the popup's own background.
  EXPECT_EQ(open["took"].get<std::string>().find("HUD/unlockItem/"), 0u) << open.dump();
  EXPECT_TRUE(DumpState()["popups"].empty());
}

// A win at the largest stored values: the level number and the coins stop at their bounds
// (a plain sum would overflow, which the sanitizer build turns into a failure).
TEST_F(AutomationTest, AWinAtTheLargestStoredCountersSaturates) {
  PlayShipped(0);
  // The values are stored after level 0 has been loaded, so that level stays on screen and can be
  // won with the usual three screws. 2147483647 is the largest 32-bit integer, so adding even one
  // to it would overflow.
  for (const char* key : {"Coin", "LevelNo", "Screw", "TotalScrew"})
    EXPECT_EQ(Do(std::string("set-pref ") + key + " int 2147483647")["ok"], "set-pref");
  std::istringstream script("tap-screw s0\nsettle\ntap-screw s1\nsettle\ntap-screw s2\nsettle\n");
  PlayScript(automation, script);
  EXPECT_EQ(Do("press CompletePanel")["ok"], "press");
  Do("wait 3");
  const Json prefs = DumpState()["prefs"];
  // The stored values were above the bounds, so the win has to bring them down to the limit and
  // not merely stop adding.
  EXPECT_EQ(prefs["LevelNo"], Counters::kMaxLevelNumber);
  EXPECT_EQ(prefs["Coin"], Counters::kMaxCoins);
  EXPECT_EQ(prefs["Screw"], Counters::kMaxScrews);
  EXPECT_EQ(prefs["TotalScrew"], Counters::kMaxScrews);
}

TEST_F(AutomationTest, SetPrefThenReloadPlaysTheStoredLevel) {
  PlayShipped(0);
  EXPECT_EQ(Do("set-pref LevelNo int 1")["ok"], "set-pref");
  EXPECT_EQ(Do("set-pref RemainTime float 2.5")["ok"], "set-pref");
  EXPECT_EQ(Do("set-pref LastLoginDate text 2026-12-23 09:00")["ok"], "set-pref");
  // Storing LevelNo does not change the level on screen; the number is read when the scene loads
  // again.
  EXPECT_EQ(Do("reload")["ok"], "reload");
  const Json state = DumpState();
  EXPECT_EQ(state["level"], 1);
  EXPECT_EQ(state["current_box"]["color"], "Red");
  EXPECT_TRUE(state["second_box"].is_null()) << "the second box is only there in double-box mode";
  EXPECT_EQ(state["next_box"]["color"], "Blue");
  EXPECT_EQ(state["screws"].size(), 6u);
  EXPECT_EQ(state["prefs"]["LastLoginDate"], "2026-12-23 09:00");
  EXPECT_EQ(state["prefs"]["LevelNo"], 1);
  // 2.5 has an exact binary form, so it survives the way through float and JSON and can be
  // compared for equality.
  EXPECT_EQ(state["prefs"]["RemainTime"], 2.5) << "full lives keep the stored countdown";
}

TEST_F(AutomationTest, ServeAnswersEachLineWithOneJsonLineUntilQuit) {
  PlayShipped(0);
  // Five answers for six lines: the unknown word and the blank line each get an error, quit is
  // answered too, and the dump after it is never read.
  std::istringstream in("dump\nbogus\n\nwait 0.5\nquit\ndump\n");
  std::ostringstream out;
  ServeCommands(automation, in, out);
  std::istringstream lines(out.str());
  std::vector<Json> answers;
  // Parsing throws on a line that is not a complete JSON value, so this also checks that no answer
  // is spread over several lines.
  for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
  ASSERT_EQ(answers.size(), 5u);  // nothing after quit
  EXPECT_EQ(answers[0]["scene"], "Gameplay");
  EXPECT_TRUE(answers[1].contains("error"));
  EXPECT_TRUE(answers[2].contains("error"));
  EXPECT_EQ(answers[3]["ok"], "wait");
  EXPECT_EQ(answers[4]["ok"], "quit");
  EXPECT_TRUE(automation.quit());
}

// Bytes that are not UTF-8 get an error answer like any refused line, and the session
// goes on; a stored text that is not UTF-8 is escaped, so every dump stays valid JSON.
TEST_F(AutomationTest, BytesThatAreNotUtf8AreAnsweredAndStoredOnesAreEscaped) {
  PlayShipped(0);
  // Written straight to the store, because set-pref refuses such bytes.
  engine.prefs().SetString("UserName", "Ad\xe1");  // Latin-1, as another program may store it
  std::istringstream in("set-pref UserName text \xff\xfe\ntap-screw s\xc3\ndump\nwait 0.1\nquit\n");
  std::ostringstream out;
  ServeCommands(automation, in, out);
  std::istringstream lines(out.str());
  std::vector<Json> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
  ASSERT_EQ(answers.size(), 5u) << out.str();
  // The default text stands in when an answer has no error, so a wrongly accepted line fails the
  // check with its dump instead of throwing.
  for (int i : {0, 1})
    EXPECT_NE(answers[i].value("error", "").find("not UTF-8"), std::string::npos) << answers[i].dump();
  // The single byte E1 comes out as four plain characters, a backslash and xE1.
  EXPECT_EQ(answers[2]["prefs"]["UserName"], "Ad\\xE1");
  EXPECT_EQ(answers[3]["ok"], "wait");
  EXPECT_EQ(answers[4]["ok"], "quit");
}

TEST_F(AutomationTest, ForcedLevelPlaysWhateverIsStored) {
  // The stored number differs from the forced one, so a level of 1 in the dump can only come from
  // the builder's argument. The stored 0 must also survive, since forcing a level does not write
  // the preference.
  Manager::PrefManager::SetInt("LevelNo", 0);
  engine.scenes().Register(std::string(kGameplaySceneName), GameplaySceneBuilder(ShippedLevelFolder(), 1));
  engine.scenes().LoadScene(std::string(kGameplaySceneName));
  automation.SetUp();
  const Json state = DumpState();
  EXPECT_EQ(state["level"], 1);
  EXPECT_EQ(state["current_box"]["color"], "Red");
  EXPECT_EQ(state["prefs"]["LevelNo"], 0);
}

TEST_F(AutomationTest, LevelFilePlaysFromAnyName) {
  // The name carries no level number and has a space in it, so nothing about the level can be
  // taken from the file name.
  const std::filesystem::path file = levels / "my level.json";
  std::filesystem::copy_file(ShippedLevelFolder() / "level_001.json", file);
  Manager::PrefManager::SetInt("LevelNo", 5);
  engine.scenes().Register(std::string(kGameplaySceneName), GameplayLevelFileBuilder(file));
  engine.scenes().LoadScene(std::string(kGameplaySceneName));
  automation.SetUp();
  const Json state = DumpState();
  // A level file played directly reports level 0, whatever number is stored; the red box and six
  // screws show that the content is that of the copied file.
  EXPECT_EQ(state["level"], 0);
  EXPECT_EQ(state["current_box"]["color"], "Red");
  EXPECT_EQ(state["screws"].size(), 6u);
}

}  // namespace
