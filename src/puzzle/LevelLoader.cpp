#include "puzzle/LevelLoader.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <system_error>

#include "platform/BoundedJson.h"
#include "platform/RegularFile.h"
#include "puzzle/LevelFault.h"
#include "puzzle/LevelParse.h"
#include "puzzle/LevelRules.h"

namespace {

// A level at every limit takes about a megabyte; a level nests five deep (level, boards, a
// board, its outline, a point).
constexpr engine::JsonLimits kLevelJson{.maxBytes = 2u << 20, .maxDepth = 8, .refuseDuplicateKeys = true};

std::string Message(std::string_view fileLabel, const LevelFault& fault) {
  if (fault.path.empty()) return fmt::format("{}: {}", fileLabel, fault.message);
  return fmt::format("{}: {}: {}", fileLabel, fault.path, fault.message);
}

// Not logged here: whoever asked for the level says so once, in its own words.
LevelResult Refuse(std::string message) { return LevelResult::Refused(std::move(message)); }

// "levels/level_003.json": enough to find the file, short enough to read.
std::string FileLabel(const std::filesystem::path& file) {
  // A path without a parent folder, such as plain "level_003.json", is shown by its file name
  // only.
  const auto folder = file.parent_path().filename();
  return folder.empty() ? file.filename().string() : (folder / file.filename()).generic_string();
}

// NNN of "level_NNN.json", or none for any other name.
std::optional<int> LevelNumber(const std::string& fileName) {
  constexpr std::string_view kPrefix = "level_", kSuffix = ".json";
  // The prefix and suffix take 11 characters, so a name needs at least 12: "level_.json" has no
  // digit and is turned away.
  if (fileName.size() <= kPrefix.size() + kSuffix.size() || !fileName.starts_with(kPrefix) ||
      !fileName.ends_with(kSuffix))
    return std::nullopt;
  const char* first = fileName.data() + kPrefix.size();
  const char* last = fileName.data() + fileName.size() - kSuffix.size();
  // std::from_chars would accept a leading minus sign, so only digits may reach it.
  if (!std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int number = 0;
  if (std::from_chars(first, last, number).ptr != last) return std::nullopt;
  // Leading zeros are lost: level_003.json and level_3.json both give 3, which LoadLevelFolder
  // reports as a clash.
  return number;
}

// Whether the text holds the key "ischellengemode" set to true. Only a key is followed by
// a colon, and the loader takes this key at the top level only, so for any file it loads
// this is the level's own flag; it costs a search, not a parse, per file.
bool SetsChallengeMode(std::string_view text) {
  constexpr std::string_view kKey = "\"ischellengemode\"";
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  for (auto at = text.find(kKey); at != std::string_view::npos; at = text.find(kKey, at + 1)) {
    std::size_t i = at + kKey.size();
    while (i < text.size() && blank(text[i])) ++i;
    if (i >= text.size() || text[i] != ':') continue;
    ++i;
    while (i < text.size() && blank(text[i])) ++i;
    return text.substr(i).starts_with("true");
  }
  return false;
}

}  // namespace

const std::string& LevelResult::error() const {
  // Static, so that the reference returned for a loaded level stays valid. A reference to a real
  // message lives only as long as this result.
  static const std::string kNone;
  const auto* message = std::get_if<std::string>(&value_);
  return message ? *message : kNone;
}

// ReadLevel throws its faults while SettleLevel returns one; both end in the same message format.
// LevelFault does not derive from std::exception, so it needs a handler of its own.
LevelResult ParseLevel(std::string_view text, std::string_view fileLabel) {
  try {
    std::string error;
    const std::optional<nlohmann::json> root = engine::ParseJson(text, kLevelJson, error);
    if (!root) return Refuse(fmt::format("{}: not valid JSON: {}", fileLabel, error));
    ParsedLevel parsed = ReadLevel(*root);
    if (auto fault = SettleLevel(parsed)) return Refuse(Message(fileLabel, *fault));
    // The level is moved out only once SettleLevel has found no fault.
    return LevelResult::Loaded(std::move(parsed.level));
  } catch (const LevelFault& fault) {
    return Refuse(Message(fileLabel, fault));
  } catch (const std::exception& e) {
    // Not expected: every fault should have been named above. Still refuse, never crash.
    return Refuse(fmt::format("{}: could not be read: {}", fileLabel, e.what()));
  }
}

LevelResult LoadLevelFile(const std::filesystem::path& file, std::string* textRead) {
  const std::string label = FileLabel(file);
  // Never more than the limit plus one byte: a huge file or a device is refused unread.
  std::string error;
  const std::optional<std::string> text = engine::ReadRegularFile(file, kLevelJson.maxBytes, error);
  if (!text) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return Refuse(fmt::format("{}: the file cannot be opened", label));
    return Refuse(fmt::format("{}: the file cannot be read: {}", label, error));
  }
  LevelResult result = ParseLevel(*text, label);
  if (textRead && result.ok()) *textRead = *text;
  return result;
}

// The number is padded, not cut: 3 gives level_003.json and 1234 gives level_1234.json.
std::filesystem::path LevelFilePath(const std::filesystem::path& folder, int number) {
  return folder / fmt::format("level_{:03}.json", number);
}

LevelFolder LoadLevelFolder(const std::filesystem::path& folder) {
  LevelFolder out;
  const auto problem = [&out](std::string message, std::string_view remedy) {
    // Logging comes first, because the next line moves the message away.
    spdlog::warn("LoadLevelFolder: {}; {}", message, remedy);
    out.errors.push_back(std::move(message));
  };
  std::error_code ec;
  // The std::error_code forms of the constructor and of increment report failure through `ec`
  // instead of throwing.
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) {
    problem(fmt::format("{}: not a readable folder: {}", folder.string(), ec.message()),
            "pass the folder that holds level_NNN.json");
    return out;
  }
  std::vector<std::filesystem::path> files;
  for (; it != std::filesystem::directory_iterator() && !ec; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // The files listed before the failure are still loaded below.
  if (ec) problem(fmt::format("{}: listing stopped early: {}", folder.string(), ec.message()), "check the folder");
  // Sorted by name, so that of two files with one number the same one always wins.
  std::sort(files.begin(), files.end());

  // The map keeps the numbers ascending, and emplace leaves an existing entry alone. Of
  // level_003.json and level_3.json the first sorts earlier and is kept; the other becomes a
  // problem.
  std::map<int, std::filesystem::path> numbered;
  for (const auto& file : files) {
    const auto number = LevelNumber(file.filename().string());
    if (!number) {
      problem(fmt::format("{}: not a level file name", FileLabel(file)), "levels are named level_NNN.json");
    } else if (const auto [at, added] = numbered.emplace(*number, file); !added) {
      problem(fmt::format("{}: level {} is already {}", FileLabel(file), *number, FileLabel(at->second)),
              "remove one of the two");
    }
  }
  for (const auto& [number, file] : numbered) {
    // A refused file is listed too, with its error in `result`, so one bad level does not hide the
    // others.
    out.levels.push_back({number, file, LoadLevelFile(file)});
    if (const LevelResult& result = out.levels.back().result; !result.ok())
      spdlog::warn("LoadLevelFolder: {}; fix the file as assets/levels/README.md describes", result.error());
  }
  return out;
}

bool HasLevelFile(const std::filesystem::path& folder, int number) {
  const std::vector<int> numbers = LevelNumbers(folder);
  // The binary search relies on LevelNumbers returning its numbers sorted.
  return std::binary_search(numbers.begin(), numbers.end(), number);
}

// If the folder cannot be opened the loop never starts; if listing fails midway, the numbers found
// so far are returned. Nothing is logged, and two files with one number give that number twice.
std::vector<int> LevelNumbers(const std::filesystem::path& folder) {
  std::vector<int> numbers;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (const auto number = LevelNumber(it->path().filename().string())) numbers.push_back(*number);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::optional<int> FirstChallengeLevel(const std::filesystem::path& folder, const std::vector<int>& numbers, int from) {
  for (auto it = std::lower_bound(numbers.begin(), numbers.end(), from); it != numbers.end(); ++it) {
    std::string error;
    const std::optional<std::string> text = engine::ReadRegularFile(LevelFilePath(folder, *it), kLevelJson.maxBytes, error);
    if (text && SetsChallengeMode(*text)) return *it;
  }
  return std::nullopt;
}
