// What the editor opens and writes: every shipped level comes back to the same bytes, a
// path with nothing there is a new level, and anything else the loader would refuse opens
// nothing. Saving writes the checked text whole, and the loader reads it back as built.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "editor/EditorCheck.h"
#include "editor/EditorLevels.h"
#include "editor/EditorSession.h"
#include "editor/LiveSolver.h"
#include "editor/OutlinePalette.h"
#include "platform/TempFolder.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/LevelWriter.h"

namespace {

namespace fs = std::filesystem;

// Serves both as the source of real levels and as the folder whose files count as shipped. The
// tests only read from it: a session opened on one of its levels gets another `file` before it
// saves.
const fs::path kShipped = TORNEL_ASSET_DIR "/levels";

// Reads in binary mode, so a changed line ending counts as a difference. A file that cannot be
// opened reads as an empty string, so a comparison means something only when one side is known to
// have content.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete on return.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Returns null after recording the failure, since a fatal gtest assertion cannot be used in a
// function that returns a value. Callers therefore assert the session before using it.
std::unique_ptr<EditorSession> Opened(const fs::path& file, const fs::path& newFolder = {}) {
  auto opened = OpenEditorSession(file, kShipped, newFolder);
  if (auto* error = std::get_if<std::string>(&opened)) {
    ADD_FAILURE() << file << ": " << *error;
    return nullptr;
  }
  // A unique_ptr cannot be copied, so it is moved out of the variant, which is dropped on return.
  return std::move(std::get<std::unique_ptr<EditorSession>>(opened));
}

TEST(EditorFiles, EveryShippedLevelOpensAndSavesToTheSameBytes) {
  TempFolder temp;
  const std::vector<int> numbers = LevelNumbers(kShipped);
  // With an empty list the loop below would pass without having compared anything.
  ASSERT_FALSE(numbers.empty());
  for (int number : numbers) {
    const fs::path shipped = LevelFilePath(kShipped, number);
    auto session = Opened(shipped);
    ASSERT_TRUE(session);
    // Must come before Save, which would otherwise write over the shipped file. Each round reuses
    // the same copy, so the bytes are compared before the next level replaces them.
    session->file = temp / "copy.json";
    const EditorCheck check = CheckLevel(session->edit.level());
    ASSERT_TRUE(check.ok()) << shipped << ": " << check.fault->message;
    std::string error;
    ASSERT_TRUE(session->Save(check.text, error)) << error;
    EXPECT_EQ(Bytes(temp / "copy.json"), Bytes(shipped)) << shipped;
  }
}

TEST(EditorFiles, AnEditUndoneKeepsTheFilesBytesAndAKeptEditIsWrittenAsChecked) {
  TempFolder temp;
  const fs::path shipped = LevelFilePath(kShipped, 2);
  auto session = Opened(shipped);
  ASSERT_TRUE(session);
  session->file = temp / "copy.json";
  // A move taken back must leave no trace in the written text, not even in how a number is
  // spelled: the bytes are compared, not the parsed levels.
  session->edit.MoveBoard(0, {0.1f, 0.0f});
  session->edit.Undo();
  std::string error;
  ASSERT_TRUE(session->Save(CheckLevel(session->edit.level()).text, error)) << error;
  EXPECT_EQ(Bytes(temp / "copy.json"), Bytes(shipped));

  // The same move again, this time kept. The file must hold exactly the checker's text, and
  // loading it must give the level that is still in the editor.
  session->edit.MoveBoard(0, {0.1f, 0.0f});
  const EditorCheck check = CheckLevel(session->edit.level());
  ASSERT_TRUE(check.ok()) << check.fault->message;
  ASSERT_TRUE(session->Save(check.text, error)) << error;
  EXPECT_EQ(Bytes(temp / "copy.json"), check.text);
  const LevelResult back = LoadLevelFile(temp / "copy.json");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(*back.level(), session->edit.level());
}

// The mark comes with opening the file, before any edit. A level just opened has nothing unsaved.
TEST(EditorFiles, AShippedLevelIsMarkedSoSaveAsksTwice) {
  auto session = Opened(LevelFilePath(kShipped, 3));
  ASSERT_TRUE(session);
  EXPECT_TRUE(session->shipped);
  EXPECT_EQ(session->edit.level(), *LoadLevelFile(LevelFilePath(kShipped, 3)).level());
  EXPECT_FALSE(session->Unsaved());
}

TEST(EditorFiles, APathWithNothingThereIsANewLevelSavedThere) {
  TempFolder temp;
  auto session = Opened(temp / "mine.json");
  ASSERT_TRUE(session);
  EXPECT_FALSE(session->shipped);
  EXPECT_TRUE(session->edit.level().boards.empty());

  BuildSmallLevel(session->edit);
  const EditorCheck check = CheckLevel(session->edit.level());
  ASSERT_TRUE(check.ok()) << check.fault->message;
  std::string error;
  ASSERT_TRUE(session->Save(check.text, error)) << error;
  EXPECT_FALSE(session->Unsaved());
  const LevelResult back = LoadLevelFile(temp / "mine.json");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(*back.level(), session->edit.level());
  // A finished save leaves no partial file beside the level.
  EXPECT_FALSE(fs::exists(temp / "mine.json.partial"));
}

TEST(EditorFiles, WithNoFileTheFirstFreeLevelFileOfTheNewFolderIsUsed) {
  TempFolder temp;
  fs::create_directories(temp / "made");
  // With number 000 taken, the next one, 001, is chosen. The folder "not yet" does not exist, so
  // there the numbering starts at 000.
  Write(temp / "made" / "level_000.json", "{}");
  auto session = Opened({}, temp / "made");
  ASSERT_TRUE(session);
  EXPECT_EQ(session->file, temp / "made" / "level_001.json");
  auto fresh = Opened({}, temp / "not yet");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->file, temp / "not yet" / "level_000.json");
}

TEST(EditorFiles, WhatTheLoaderRefusesOpensNothingAndSaysWhy) {
  TempFolder temp;
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
    const char* says;  // part of the refusal
  };
  // The pipe and the link are the subtle cases. Opening a pipe to read can block until somebody
  // writes to it, so it has to be refused by its kind. A link to nothing looks absent to a check
  // that follows links, yet it must not be taken for a new level. The huge file is 3 << 20 =
  // 3145728 spaces.
  const Case cases[] = {
      {"bad.json", [](const fs::path& p) { Write(p, "{ not json"); }, "bad.json"},
      {"rules.json", [](const fs::path& p) { Write(p, R"({"boxes": [], "boards": [], "screws": []})"); }, "rules.json"},
      {"folder.json", [](const fs::path& p) { fs::create_directories(p); }, "not a regular file"},
      {"pipe.json", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"huge.json", [](const fs::path& p) { Write(p, std::string(3u << 20, ' ')); }, "allowed"},
      {"dangling.json", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); }, "dangling.json"},
  };
  for (const Case& c : cases) {
    const fs::path file = temp / c.name;
    c.make(file);
    auto opened = OpenEditorSession(file, kShipped, temp.path());
    const auto* error = std::get_if<std::string>(&opened);
    ASSERT_TRUE(error) << c.name << " was opened";
    EXPECT_NE(error->find(c.says), std::string::npos) << c.name << ": " << *error;
  }
  // This device never reaches an end, so reading it whole would never return.
  auto device = OpenEditorSession("/dev/zero", kShipped, temp.path());
  EXPECT_TRUE(std::holds_alternative<std::string>(device));
}

TEST(EditorFiles, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  TempFolder temp;
  auto session = Opened(temp / "a folder" / "level.json");
  ASSERT_TRUE(session);
  BuildSmallLevel(session->edit);
  // Made only after the session is open: a folder already standing there would be refused on
  // opening, and Save would not be reached.
  fs::create_directories(temp / "a folder" / "level.json");  // a folder stands where the file goes
  std::string error;
  EXPECT_FALSE(session->Save(CheckLevel(session->edit.level()).text, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(session->Unsaved());
}

TEST(EditorFiles, ThePaletteOffersTheShippedOutlinesEachShapeOnce) {
  const std::vector<Outline> palette = OutlinePalette(LoadLevelFolder(kShipped), 8);
  ASSERT_EQ(palette.size(), 8u);
  EXPECT_EQ(palette[0], (Outline{{-1.125f, -0.5f}, {1.125f, -0.5f}, {1.125f, 0.5f}, {-1.125f, 0.5f}}))
      << "the most used first";
  // Each pair is compared once, 8 * 7 / 2 = 28 comparisons for eight outlines.
  for (std::size_t a = 0; a < palette.size(); ++a)
    for (std::size_t b = a + 1; b < palette.size(); ++b) EXPECT_NE(palette[a], palette[b]);
}

// Waits for the worker's answer; the search itself is bounded by its state limit.
SolverAnswer AnswerOf(LiveSolver& solver) {
  for (;;) {
    // An answer taken while the solver is still busy is dropped and the wait goes on, because a
    // newer level is being worked on.
    if (auto answer = solver.Take(); answer && !solver.Busy()) return *answer;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(LiveSolver, AnswersTheNewestLevelAskedAbout) {
  LevelEdit edit;
  BuildSmallLevel(edit);
  LiveSolver solver;
  solver.Submit(edit.level(), 1);
  const SolverAnswer first = AnswerOf(solver);
  EXPECT_EQ(first.revision, 1u);
  EXPECT_TRUE(first.solvable) << first.why;
  EXPECT_EQ(first.winLength, 8) << "nine screws, two lifted together by the rope";
  EXPECT_GE(first.slotsNeeded, 1);

  // Two levels are submitted back to back. The answer to revision 2 may come or be skipped; what
  // counts is that the wait ends with revision 3.
  solver.Submit(*LoadLevelFile(LevelFilePath(kShipped, 1)).level(), 2);
  solver.Submit(edit.level(), 3);
  EXPECT_EQ(AnswerOf(solver).revision, 3u);
}

TEST(LiveSolver, AnUnwinnableLevelIsSaidToBeSo) {
  const LevelResult level = LoadLevelFile(TORNEL_SOURCE_DIR "/tests/tools/unwinnable_levels/level_000.json");
  ASSERT_TRUE(level.ok()) << level.error();
  // Calls the solving function directly, so there is no worker to wait for.
  const SolverAnswer answer = SolveForEditor(*level.level(), 7);
  EXPECT_FALSE(answer.solvable);
  EXPECT_FALSE(answer.why.empty());
}

}  // namespace
