#pragma once
// The one way the game reads JSON that comes from outside the program: remote
// configurations, level files, sound definitions, the house-ad inventory, records kept on
// disk and answers of servers. A text is refused before it is parsed when it is larger
// than its limit, and while it is parsed as soon as it nests deeper than its limit, so no
// document can exhaust memory or the stack of a later dump or copy. Pure; callable from any
// thread; never throws.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimits {
  std::size_t maxBytes = 1 << 20;
  // Objects and arrays inside each other; the top value is depth 1.
  int maxDepth = 32;
  // A key given twice in one object is refused instead of the last one winning.
  bool refuseDuplicateKeys = false;
};

// The document in `text`, or nothing with `error` set to why: too large, too deep, a key
// written twice (named with its path, e.g. `boards[2].name`) or not JSON (the parser's own
// words: where and what).
std::optional<nlohmann::json> ParseJson(std::string_view text, const JsonLimits& limits, std::string& error);

// The same for the contents of `file`, read through ReadRegularFile (RegularFile.h): only a
// regular file, and no more of it than the limit.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const JsonLimits& limits,
                                           std::string& error);

}  // namespace engine
