// What the game finds on disk from an earlier run: the push record, and any key and text
// in the preference store, which the state dump must always turn into valid JSON.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/StateDump.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/services/PushMessaging.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Engine engine(engine::PreferenceStore::InMemory());
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::ParsePushRecord(bytes);
  // The first half a key, the rest its text.
  engine.prefs().DeleteAll();
  engine.prefs().SetString(bytes.substr(0, size / 2), bytes.substr(size / 2));
  const std::string dump = DumpState().dump();
  if (!nlohmann::json::accept(dump)) std::abort();
  return 0;
}
