// The editor in the game program, driven as a designer's hands would through the automation
// protocol: a small level (three boards, nine screws, a rope) is built by clicks and taps,
// saved, checked by tools/levelcheck, played in the level scene and won, and the editor
// comes back with the level and its history. And what the program does with a LEVEL_FILE
// it cannot edit.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <fstream>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "Replay.h"
#include "Solver.h"
#include "editor/EditorLevels.h"
#include "platform/TempFolder.h"
#include "puzzle/LevelLoader.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class EditorProgram {
 public:
  explicit EditorProgram(const std::vector<std::string>& arguments) : game_(TORNEL_GAME_PROGRAM, Arguments(arguments)) {}

  Json Send(const std::string& line) {
    const std::string answer = game_.Send(line);
    EXPECT_FALSE(answer.empty()) << "the program stopped at: " << line;
    Json json = Json::parse(answer, nullptr, false);
    EXPECT_FALSE(json.contains("error")) << line << ": " << answer;
    return json;
  }
  // A finger on the button: it must be the button that takes the press.
  void Click(const std::string& name) { EXPECT_TRUE(Send("click " + name).value("reached", false)) << name; }
  void Tap(glm::vec2 at) { Send("tap " + std::to_string(at.x) + " " + std::to_string(at.y)); }
  std::string Scene() { return Send("dump").value("scene", ""); }

 private:
  static std::vector<std::string> Arguments(std::vector<std::string> extra) {
    std::vector<std::string> args{"--headless", "--stdin", "--log-level", "error", "--scene", "editor"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  solver::GameProcess game_;
};

struct ProgramRun {
  int status = -1;
  std::string output;
};

ProgramRun RunProgram(const std::string& command) {
  ProgramRun run;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> chunk{};
  while (std::fgets(chunk.data(), chunk.size(), pipe)) run.output += chunk.data();
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(EditorProgram, BuildsSavesChecksAndWinsASmallLevel) {
  TempFolder temp;
  const fs::path file = temp / "level_000.json";
  EditorProgram editor({file.string()});
  ASSERT_EQ(editor.Scene(), "editor");

  // The palette's plank, three times down the middle of the board area.
  editor.Click("Outline0");
  for (float y : kBoardRows) editor.Tap({0.0f, y});
  editor.Click("ToolScrew");
  const char* colours[] = {"Yellow", "Red", "Blue"};
  for (std::size_t c = 0; c < 3; ++c) {
    editor.Click("Color" + std::string(colours[c]));
    for (float y : kBoardRows) editor.Tap({kScrewColumns[c], y});
  }
  editor.Click("ToolRope");
  editor.Tap({kScrewColumns[0], kBoardRows[0]});
  editor.Tap({kScrewColumns[1], kBoardRows[1]});
  editor.Click("FitBoxes");
  editor.Click("Save");

  const LevelResult saved = LoadLevelFile(file);
  ASSERT_TRUE(saved.ok()) << saved.error();
  const LevelData& level = *saved.level();
  EXPECT_EQ(level.boards.size(), 3u);
  ASSERT_EQ(level.screws.size(), 9u);
  EXPECT_EQ(level.boxes.size(), 3u);
  int ropes = 0;
  for (const ScrewData& s : level.screws) ropes += s.rope.has_value();
  EXPECT_EQ(ropes, 2) << "one rope, named from both ends";

  const ProgramRun check = RunProgram(std::string(TORNEL_LEVELCHECK_PROGRAM) + " " + Quoted(temp.path()));
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("1 levels read, 0 problems"), std::string::npos) << check.output;

  // Played from the editor, won by the solver's taps, and back at the editor.
  solver::Puzzle puzzle;
  std::string why;
  ASSERT_TRUE(solver::Puzzle::FromLevel(level, puzzle, why)) << why;
  const solver::SearchResult win = solver::Search(puzzle, puzzle.openSlots);
  ASSERT_TRUE(win.win);
  editor.Click("Play");
  editor.Send("wait 1");
  ASSERT_EQ(editor.Scene(), "Gameplay");
  editor.Send("settle");
  for (int screw : *win.win) {
    editor.Send("tap-screw " + puzzle.screws[static_cast<std::size_t>(screw)].name);
    editor.Send("settle");
  }
  std::string scene;
  for (int k = 0; k < 30 && (scene = editor.Scene()) != "editor"; ++k) {
    const Json state = editor.Send("dump");
    for (const Json& button : state["buttons"])
      if (button.value("name", "") == "Claim") editor.Send("click Claim");
    editor.Send("wait 1");
  }
  ASSERT_EQ(scene, "editor") << "the win goes back to the editor";
  // The history came back with it: undoing the last edit (the boxes) refuses the level.
  editor.Click("Undo");
  editor.Click("Save");
  EXPECT_EQ(LoadLevelFile(file).level()->boxes, level.boxes) << "a refused level is not saved";
  editor.Click("Redo");
  editor.Send("quit");
}

TEST(EditorProgram, ALevelFileItCannotEditIsRefusedWithTheLoadersReason) {
  TempFolder temp;
  std::ofstream(temp / "broken.json") << "{\"boxes\": [";
  fs::create_directories(temp / "folder.json");
  struct Case {
    std::string arguments;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"--scene editor " + Quoted(temp / "broken.json"), 3, "LEVEL_FILE refused: "},
      {"--scene editor " + Quoted(temp / "folder.json"), 3, "not a regular file"},
      {"--scene editor /dev/zero", 3, "LEVEL_FILE refused"},
      {Quoted(temp / "broken.json"), 2, "--scene editor"},  // a LEVEL_FILE is for the editor only
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram(std::string(TORNEL_GAME_PROGRAM) + " --headless --frames 1 " + c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
  }
}

}  // namespace
