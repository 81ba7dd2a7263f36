// One automation line on a headless engine with no scene: every line gets one answer that
// dumps as one line of JSON. Commands that run frames (wait, settle, reload) are only
// parsed, so one input costs a short time whatever number it holds.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/Automation.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Engine engine(engine::PreferenceStore::InMemory());
  static Automation automation(engine, 0.02f);
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;  // one line is one command
  const ParsedCommand parsed = ParseCommand(line);
  const bool framed = parsed.command && (parsed.command->kind == CommandKind::Wait ||
                                         parsed.command->kind == CommandKind::Settle ||
                                         parsed.command->kind == CommandKind::Reload);
  if (framed) return 0;
  const std::string answer =
      automation.Execute(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (answer.find('\n') != std::string::npos || !nlohmann::json::accept(answer)) std::abort();
  return 0;
}
