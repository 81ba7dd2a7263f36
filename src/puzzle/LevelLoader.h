#pragma once
// Reads level files (assets/levels/level_NNN.json, format in assets/levels/README.md) and
// checks them. A file that breaks any rule is refused with one message naming the file and
// the JSON path of the field at fault, e.g.
//   levels/level_003.json: screws[4].board: no board named "b9"
// No exception leaves these functions, whatever the file holds. All are pure apart from
// reading files and logging; callable from any thread.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "puzzle/LevelData.h"

// The most a level file may hold, so that a file at every limit at once starts well within
// a second: checked, and its boards' colliders built (many concave outlines make many convex
// pieces for the physics). bench/level_load_bench.cpp makes and measures that file.
inline constexpr std::size_t kMaxLevelBoards = 128;
inline constexpr std::size_t kMaxLevelScrews = 512;
inline constexpr std::size_t kMaxLevelBoxes = 256;  // every box takes two screws at least
inline constexpr std::size_t kMaxOutlinePoints = 32;
// Holes listed by one board, and free holes of a challenge level.
inline constexpr std::size_t kMaxLevelHoles = 64;

// A level, or the one reason it was refused.
class LevelResult {
 public:
  static LevelResult Loaded(LevelData level) { return LevelResult(std::move(level)); }
  static LevelResult Refused(std::string message) { return LevelResult(std::move(message)); }

  bool ok() const { return std::holds_alternative<LevelData>(value_); }
  // The level, owned by this result; null when refused.
  const LevelData* level() const { return std::get_if<LevelData>(&value_); }
  // "<file>: <path>: <what is wrong>"; empty when loaded.
  const std::string& error() const;

 private:
  explicit LevelResult(LevelData level) : value_(std::move(level)) {}
  explicit LevelResult(std::string message) : value_(std::move(message)) {}
  std::variant<LevelData, std::string> value_;
};

// Parses and checks the text of one level file. `fileLabel` starts every error message
// (the loaders pass "levels/level_003.json"). Logs nothing: the caller reports a refusal.
LevelResult ParseLevel(std::string_view text, std::string_view fileLabel);

// Reads and checks one file; the label is its folder and file name. An unreadable file is
// refused like a bad one. `textRead`, when given, gets the text of a file that loaded.
LevelResult LoadLevelFile(const std::filesystem::path& file, std::string* textRead = nullptr);

// The file of level `number` in `folder`: folder/level_NNN.json, NNN at least three digits.
std::filesystem::path LevelFilePath(const std::filesystem::path& folder, int number);

struct LevelFileResult {
  int number = 0;  // NNN of level_NNN.json
  std::filesystem::path file;
  LevelResult result;
};

struct LevelFolder {
  std::vector<LevelFileResult> levels;  // ascending by number, bad files included
  // Problems that belong to no level: a missing folder, a JSON file not named
  // level_NNN.json, two files with one number.
  std::vector<std::string> errors;
};

// Loads every level_NNN.json in `folder`. A bad file is listed with its error, logged once
// as a warning, and does not stop the others; files of other kinds (README.md) are passed over.
LevelFolder LoadLevelFolder(const std::filesystem::path& folder);

// Whether `folder` holds a file for level `number` (level_NNN.json, however many digits).
// The game offers no level past the last one it holds, nor one missing between two.
bool HasLevelFile(const std::filesystem::path& folder, int number);
// The numbers NNN of the level_NNN.json files in `folder`, ascending; the files are not
// read. Empty when the folder cannot be listed.
std::vector<int> LevelNumbers(const std::filesystem::path& folder);
// The first of `numbers` (ascending, as LevelNumbers gives them) from `from` on whose file
// in `folder` is a challenge level (ischellengemode), or none. Reads only that one key of
// each file up to the one found; a file that is not a JSON object is passed over.
std::optional<int> FirstChallengeLevel(const std::filesystem::path& folder, const std::vector<int>& numbers, int from);
