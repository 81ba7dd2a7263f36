/*
 * Checks a level by writing it out and parsing that text again, then turns the parser's message
 * into an object the editor can point at. CheckLevel strips its own label from the message so that
 * FaultAt finds the JSON path at the start.
 */
#include "editor/EditorCheck.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "puzzle/LevelLoader.h"
#include "puzzle/LevelWriter.h"

namespace {

constexpr std::string_view kLabel = "level";

struct Site {
  std::string_view key;
  FaultSite site;
};
constexpr Site kSites[] = {{"boards[", FaultSite::Board},
                           {"screws[", FaultSite::Screw},
                           {"boxes[", FaultSite::Box},
                           {"freeHoles[", FaultSite::FreeHole},
                           {"waitingRow", FaultSite::WaitingRow}};

}  // namespace

EditorFault FaultAt(std::string message) {
  EditorFault fault{FaultSite::Level, 0, std::move(message)};
  const std::string_view text = fault.message;
  // "screws[4].board: ..." matches "screws[" and reads 4, stopping at the bracket. An unmatched
  // path or an unreadable number leaves the fault on the level, index 0; the waiting row has no
  // number to read.
  for (const Site& s : kSites) {
    if (text.substr(0, s.key.size()) != s.key) continue;
    std::size_t index = 0;
    const char* digits = text.data() + s.key.size();
    if (s.site != FaultSite::WaitingRow &&
        std::from_chars(digits, text.data() + text.size(), index).ec != std::errc())
      break;
    fault.site = s.site;
    fault.index = index;
    break;
  }
  return fault;
}

EditorCheck CheckLevel(const LevelData& level) {
  EditorCheck check{WriteLevel(level), std::nullopt};
  const LevelResult result = ParseLevel(check.text, kLabel);
  if (result.ok()) return check;
  std::string message = result.error();
  const std::string prefix = std::string(kLabel) + ": ";
  if (message.starts_with(prefix)) message.erase(0, prefix.size());
  check.fault = FaultAt(std::move(message));
  return check;
}
