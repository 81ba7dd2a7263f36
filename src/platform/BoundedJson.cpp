#include "platform/BoundedJson.h"

#include <fmt/format.h>

#include <set>
#include <vector>

#include "platform/RegularFile.h"

namespace engine {
namespace {

using nlohmann::json;
using Event = json::parse_event_t;

struct Refusal {
  std::string message;
};

// Where the parser is: one frame per open object or array, enough to name a path.
class Walk {
 public:
  explicit Walk(const JsonLimits& limits) : limits_(limits) {}

  bool operator()(int /*depth*/, Event event, json& parsed) {
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        // Counts the new container in its parent array, so it has to come before the push. With
        // maxDepth 8, the eighth nested container gives 7 + 1 and passes, and the ninth gives 8 +
        // 1 and is refused.
        Element();
        if (static_cast<int>(frames_.size()) + 1 > limits_.maxDepth)
          throw Refusal{fmt::format("{}nested deeper than {} levels", At(), limits_.maxDepth)};
        frames_.push_back({event == Event::array_start, 0, {}, {}});
        break;
      case Event::object_end:
      case Event::array_end:
        frames_.pop_back();
        break;
      case Event::key: {
        Frame& top = frames_.back();
        std::string key = parsed.get<std::string>();
        if (limits_.refuseDuplicateKeys && !top.keys.insert(key).second) {
          top.key.clear();  // the path names the object that holds the key
          throw Refusal{fmt::format("{}the key \"{}\" is written twice; give each key once", At(), key)};
        }
        top.key = std::move(key);
        break;
      }
      case Event::value:
        Element();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool array;
    std::size_t next;  // elements begun so far, in an array
    std::string key;   // the member being read, in an object
    std::set<std::string, std::less<>> keys;
  };

  void Element() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
  }

  // "boards[2].name: ", or nothing at the top.
  std::string At() const {
    std::string path;
    for (const Frame& f : frames_) {
      // The third element of an array has next 3 and is written [2]. Element has run for the array
      // before a path through it is built, so next is at least 1 here.
      if (f.array)
        path += fmt::format("[{}]", f.next - 1);
      else if (!f.key.empty())
        path += (path.empty() ? "" : ".") + f.key;
    }
    return path.empty() ? path : path + ": ";
  }

  const JsonLimits& limits_;
  std::vector<Frame> frames_;
};

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where
// and what.
std::string WithoutExceptionId(const std::string& what) {
  const auto close = what.find("] ");
  return close == std::string::npos ? what : what.substr(close + 2);
}

}  // namespace

std::optional<json> ParseJson(std::string_view text, const JsonLimits& limits, std::string& error) {
  if (text.size() > limits.maxBytes) {
    error = fmt::format("{} bytes is more than the {} allowed", text.size(), limits.maxBytes);
    return std::nullopt;
  }
  try {
    Walk walk(limits);
    return json::parse(text.begin(), text.end(), std::ref(walk));
  } catch (const Refusal& refusal) {
    error = refusal.message;
  } catch (const json::exception& e) {
    // json::exception derives from std::exception, so it has to be caught first for its identifier
    // to be cut off.
    error = WithoutExceptionId(e.what());
  } catch (const std::exception& e) {  // out of memory, at worst
    error = e.what();
  }
  return std::nullopt;
}

std::optional<json> ReadJsonFile(const std::filesystem::path& file, const JsonLimits& limits, std::string& error) {
  const std::optional<std::string> text = ReadRegularFile(file, limits.maxBytes, error);
  if (!text) return std::nullopt;
  std::optional<json> doc = ParseJson(*text, limits, error);
  if (!doc) error = file.string() + ": " + error;
  return doc;
}

}  // namespace engine
